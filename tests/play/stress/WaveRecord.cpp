#include "play/stress/WaveRecord.h"

#include "desktop/Window.h"
#include "engine/storage/Store.h"
#include "play/Survivor.h"
#include "play/stress/RealGame.h"

#include <bit>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace Testing {

namespace {

using Engine::Store;
using Engine::StoreEntries;
using Engine::StoreValue;

/// The draws of perk offers, which no stretch puts back: what a relaunch holds of them is judged apart.
bool IsDraw(std::string_view key) {
    return key.find("_SAVED_OFFER") != std::string_view::npos || key.ends_with("_TOTAL_OFFERS_COUNT");
}

constexpr std::string_view experienceKey = "Run Experience_FLOAT_SV_VALUE";

bool IsStretchNote(std::string_view key) {
    return key.starts_with("ENGINE_STRETCH") || key.starts_with("~ENGINE_STRETCH");
}

StoreValue ValueOf(const std::string& key) {
    if (Store::GetInt(key, 0) == Store::GetInt(key, 1))
        return Store::GetInt(key);
    if (Store::GetFloat(key, 0) == Store::GetFloat(key, 1))
        return Store::GetFloat(key);
    return Store::GetString(key);
}

StoreEntries EntriesNow() {
    StoreEntries entries;
    for (const std::string& key : Store::Keys())
        entries.emplace(key, ValueOf(key));
    return entries;
}

/// One line a value: a text's newlines and tabs escaped, a float by its bits, so that it comes back exactly.
std::string Written(const std::optional<StoreValue>& value) {
    if (!value)
        return "d";
    if (const int* number = std::get_if<int>(&*value))
        return fmt::format("i{}", *number);
    if (const float* number = std::get_if<float>(&*value))
        return fmt::format("f{}", std::bit_cast<std::uint32_t>(*number));
    std::string text = "s";
    for (const char letter : std::get<std::string>(*value)) {
        if (letter == '\n')
            text += "\\n";
        else if (letter == '\\')
            text += "\\\\";
        else
            text += letter;
    }
    return text;
}

std::optional<StoreValue> Read(std::string_view written) {
    const std::string_view rest = written.substr(1);
    switch (written.at(0)) {
    case 'd': return std::nullopt;
    case 'i': return std::stoi(std::string(rest));
    case 'f': return std::bit_cast<float>(static_cast<std::uint32_t>(std::stoul(std::string(rest))));
    default:
        std::string text;
        for (std::size_t at = 0; at < rest.size(); ++at) {
            if (rest[at] == '\\' && at + 1 < rest.size())
                text += rest[++at] == 'n' ? '\n' : rest[at];
            else
                text += rest[at];
        }
        return text;
    }
}

std::string Printed(const std::optional<StoreValue>& value) {
    if (!value)
        return "nothing";
    return std::visit([](const auto& held) { return fmt::format("{}", held); }, *value);
}

}

void PlayTheMeadow(const std::filesystem::path& save, const std::filesystem::path& history,
                   const std::function<bool(const WaveMoment&)>& moment) {
    using Clock = std::chrono::steady_clock;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    const int file = open(history.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (file < 0)
        throw std::runtime_error("Cannot write " + history.string());
    const char* photos = std::getenv("PAVRO_PHOTOS");

    const Clock::time_point start = Clock::now();
    StoreEntries before;
    WaveMoment seen;
    bool enough = false;
    Clock::time_point next = start;
    // Each frame as it is committed, after all else that writes itself in then, so that the record holds every frame
    // that the save may hold, the one that a kill cuts short included. A stretch that the frame begins is not yet open:
    // what it commits is what a relaunch puts back.
    const auto record = [&] {
        std::string frame = fmt::format("F {} {}\n", std::chrono::duration<double>(Clock::now() - start).count(),
                                        Store::InStretch() ? 1 : 0);
        StoreEntries now = EntriesNow();
        for (const auto& [key, value] : now)
            if (const auto was = before.find(key); was == before.end() || was->second != value)
                frame += fmt::format("K {}\t{}\n", key, Written(value));
        for (const auto& [key, value] : before)
            if (!now.contains(key))
                frame += fmt::format("K {}\t{}\n", key, Written(std::nullopt));
        // A frame whole in one write, which a kill does not leave half made; the reader drops one without its end.
        frame += "E\n";
        if (write(file, frame.data(), frame.size()) != ssize_t(frame.size()))
            throw std::runtime_error("Cannot write " + history.string());
        before = std::move(now);
    };
    Survivor game("Main Menu", 1, [&] {
        // Small, so that drawing takes about what a frame is given on a busy machine.
        Engine::Screen::SetSize(360, 640);
        Store::Open(Engine::OpenSaveFile(save));
        // The save as the launch found it, which a cut of its first commits leaves.
        record();
        // A player a few kills short of the first rank, so that a level-up's offer comes inside the first wave.
        if (!Store::Has(experienceKey))
            Store::SetFloat(experienceKey, 8);
    });
    game.AllowErrors("Leveled up multiple times");
    Desktop::Window window("Pavro", Engine::Screen::Size());
    // And as the start-up hooks left it.
    record();
    const auto recording = Store::OnCommitting().Add(record);
    game.afterEachFrame = [&] {
        window.ShowFrame();
        const bool inStretch = Store::InStretch();
        ++seen.frames;
        seen.stretchesBegun += inStretch && !seen.inStretch;
        seen.stretchesEnded += !inStretch && seen.inStretch;
        seen.inStretch = inStretch;
        seen.offerShown = Survivor::Shows("Perk Offer");
        enough = enough || moment(seen);
        // A look at the battle, some seconds into the first wave.
        if (photos && inStretch && seen.stretchesBegun == 1 && seen.frames % 600 == 0)
            window.SaveScreenshot(fmt::format("{}/wave-kills-{}.png", photos, seen.frames));
        next = std::max(next + std::chrono::nanoseconds(1'000'000'000 / 60), Clock::now());
        std::this_thread::sleep_until(next);
    };
    game.Choose("Play");
    game.AwaitLevel("Meadow");
    while (!enough)
        game.PlayUntil({}, 0.1f);
    game.afterEachFrame = {};
    Store::OnCommitting().Remove(recording);
    close(file);
}

StoreEntries FoundIn(const std::filesystem::path& folder) {
    StoreEntries found = SavedIn(folder);
    Engine::PutBackOpenStretch(found);
    return found;
}

std::optional<std::string> RelaunchFault(const StoreEntries& found, const StoreEntries& relaunched) {
    for (const auto& [key, value] : found) {
        if (IsStretchNote(key))
            continue;
        const auto kept = relaunched.find(key);
        if (kept == relaunched.end() && (key.starts_with("EQUIPMENT_") || key.starts_with("STORABLE_")))
            continue;
        if (kept == relaunched.end() || kept->second != value)
            return fmt::format("the relaunch left {} as {}, where it found {}", key,
                               kept == relaunched.end() ? "missing" : Printed(kept->second), Printed(value));
    }
    return std::nullopt;
}

WaveHistory::WaveHistory(const std::filesystem::path& history) {
    std::ifstream file(history);
    std::optional<Frame> frame;
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with("F ")) {
            std::istringstream words(line.substr(2));
            int inStretch = 0;
            frame.emplace();
            words >> frame->seconds >> inStretch;
            frame->inStretch = inStretch == 1;
        } else if (line.starts_with("K ") && frame) {
            const std::size_t tab = line.find('\t');
            frame->changes.emplace_back(line.substr(2, tab - 2), Read(line.substr(tab + 1)));
        } else if (line == "E" && frame) {
            frames.push_back(std::move(*frame));
            frame.reset();
        }
    }
}

std::string WaveHistory::Verdict::Summary() const {
    return fmt::format(
        "{} ({} of {} stretches ended), {:.3f} s after the last {}, which had changed {} entries; {:.3f} s of "
        "play outside a stretch lost, {:.3f} s inside one to play again{}",
        inStretch ? "inside a wave" : "outside a wave", stretchesEnded, stretchesBegun, sinceStretchMoved,
        inStretch ? "began" : "ended", changedByTheWave, lost, playedAgain,
        drawShown ? "; a perk offer had been drawn and shown" : "");
}

WaveHistory::Verdict WaveHistory::Judge(const StoreEntries& saved) const {
    Verdict verdict;
    // Before its first frame the game has shown nothing of its own; what an earlier launch saved is judged apart.
    if (frames.empty())
        return verdict;
    StoreEntries savedDraws;
    for (const auto& [key, value] : saved)
        if (IsDraw(key))
            savedDraws.emplace(key, value);

    // Played forwards, frame by frame: the entries that differ from the save's, the moments outside a stretch that
    // match it, and the draws as each was made.
    StoreEntries entries;
    StoreEntries draws;
    std::set<std::string, std::less<>> differing;
    for (const auto& [key, value] : saved)
        if (!IsDraw(key) && !IsStretchNote(key))
            differing.insert(key);
    std::optional<std::size_t> matched, lastEnd, lastStart;
    StoreEntries atOutside, atLastStart, atLastEnd;
    // The moment outside a stretch that differs from the save in the fewest entries, to tell of.
    struct {
        double seconds = 0;
        std::size_t count = std::numeric_limits<std::size_t>::max();
        std::vector<std::pair<std::string, std::optional<StoreValue>>> differences;
    } closest;
    // Each state of the draws from the last one that was drawn and shown on: a relaunch holds one of them.
    std::vector<StoreEntries> keptDraws{draws};
    std::optional<double> drawnAt;
    const double lastSeconds = frames.back().seconds;
    for (std::size_t index = 0; index < frames.size(); ++index) {
        const Frame& frame = frames[index];
        bool drawn = false, drawsChanged = false;
        for (const auto& [key, value] : frame.changes) {
            if (IsDraw(key)) {
                drawsChanged = true;
                drawn = drawn || value;
                if (value)
                    draws.insert_or_assign(key, *value);
                else
                    draws.erase(key);
                continue;
            }
            if (value)
                entries.insert_or_assign(key, *value);
            else
                entries.erase(key);
            const auto inSave = saved.find(key);
            if (value ? inSave == saved.end() || inSave->second != *value : inSave != saved.end())
                differing.insert(key);
            else
                differing.erase(key);
        }
        // A draw that the player has seen for a moment must have reached the disk: a relaunch holds it or a later one.
        if (drawsChanged) {
            if (drawn && lastSeconds - frame.seconds >= 0.25) {
                keptDraws.clear();
                drawnAt = frame.seconds;
            }
            keptDraws.push_back(draws);
        }
        const bool wasInStretch = index > 0 && frames[index - 1].inStretch;
        // The frame before the first in a stretch is the one that began it, whose state a relaunch puts back.
        if (frame.inStretch && !wasInStretch) {
            lastStart = index > 0 ? index - 1 : 0;
            atLastStart = atOutside;
        }
        if (!frame.inStretch && wasInStretch) {
            lastEnd = index;
            atLastEnd = entries;
        }
        if (!frame.inStretch) {
            atOutside = entries;
            if (differing.empty())
                matched = index;
            if (differing.size() <= closest.count) {
                closest = {.seconds = frame.seconds, .count = differing.size()};
                for (const std::string& key : differing) {
                    if (closest.differences.size() == 8)
                        break;
                    const auto held = entries.find(key);
                    closest.differences.emplace_back(key, held == entries.end() ? std::nullopt
                                                                                : std::optional(held->second));
                }
            }
        }
        verdict.stretchesBegun += frame.inStretch && !wasInStretch;
        verdict.stretchesEnded += !frame.inStretch && wasInStretch;
    }
    verdict.inStretch = frames.back().inStretch;
    const std::optional<std::size_t> moved = verdict.inStretch ? lastStart : lastEnd;
    verdict.sinceStretchMoved = moved ? lastSeconds - frames[*moved].seconds : lastSeconds;
    verdict.drawShown = drawnAt.has_value();
    // What the last wave had changed by then, or by its end: what the relaunch had to put back, or to keep.
    const StoreEntries& waveMoved = verdict.inStretch ? entries : atLastEnd;
    for (const auto& [key, value] : waveMoved)
        if (const auto atStart = atLastStart.find(key); atStart == atLastStart.end() || atStart->second != value)
            ++verdict.changedByTheWave;
    for (const auto& [key, value] : atLastStart)
        verdict.changedByTheWave += !waveMoved.contains(key);

    if (!matched) {
        std::string differences;
        for (const auto& [key, value] : closest.differences)
            differences +=
                fmt::format("; {} is {} where it was {}", key,
                            saved.contains(key) ? Printed(saved.find(key)->second) : "missing", Printed(value));
        verdict.fault = fmt::format("the save holds no moment of play outside a wave's stretch; the closest, {:.3f} s "
                                    "before the last frame, differs in {} entries{}",
                                    lastSeconds - closest.seconds, closest.count, differences);
        return verdict;
    }
    // The play inside a stretch since then is played again after a relaunch, whether or not it reached the disk: a
    // cut as the end of a wave is written costs that wave.
    for (std::size_t index = *matched + 1; index < frames.size(); ++index)
        (frames[index].inStretch ? verdict.playedAgain : verdict.lost) +=
            frames[index].seconds - frames[index - 1].seconds;
    if (verdict.lost > aboutASecond)
        verdict.fault = fmt::format("the save is {:.3f} s of play outside a stretch behind", verdict.lost);
    else if (lastEnd && lastSeconds - frames[*lastEnd].seconds >= 0.25 && *matched < *lastEnd)
        verdict.fault =
            fmt::format("the end of a wave, shown {:.3f} s before, is lost", lastSeconds - frames[*lastEnd].seconds);
    else if (std::ranges::find(keptDraws, savedDraws) == keptDraws.end())
        verdict.fault = fmt::format("the perk offers drawn are not those shown {:.3f} s before, nor a later draw",
                                    drawnAt ? lastSeconds - *drawnAt : lastSeconds);
    return verdict;
}

}
