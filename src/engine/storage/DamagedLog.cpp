#include "engine/storage/DamagedLog.h"

#include "engine/loop/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/StoreBackend.h"

#include <bit>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Engine {

namespace {

namespace fs = std::filesystem;

// The layout of a write-ahead log, as SQLite writes it: a header, then frames of a frame header and one page each.
// Every number is big-endian; the checksums sum 32-bit words in the order that the header's magic number says.
constexpr std::size_t headerBytes = 32;
constexpr std::size_t frameHeaderBytes = 24;
constexpr std::uint32_t magicLittleEndianSums = 0x377f0682;
constexpr std::uint32_t magicBigEndianSums = 0x377f0683;
constexpr std::uint32_t formatVersion = 3007000;

std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
    const auto byte = [&](std::size_t offset) { return std::uint32_t(static_cast<unsigned char>(bytes[at + offset])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

std::uint32_t LittleEndian(const std::string& bytes, std::size_t at) {
    const auto byte = [&](std::size_t offset) { return std::uint32_t(static_cast<unsigned char>(bytes[at + offset])); };
    return byte(3) << 24 | byte(2) << 16 | byte(1) << 8 | byte(0);
}

/// SQLite's running checksum: two sums that each frame carries on from the one before it.
struct Sums {
    std::uint32_t first = 0;
    std::uint32_t second = 0;

    bool operator==(const Sums&) const = default;
};

class LogReader {
public:
    explicit LogReader(const std::string& bytes) : bytes(bytes) {}

    /// The frames past the damage, or nothing when the log is sound or only cut short.
    struct Damage {
        /// Where the first frame that SQLite rejects begins, and where the last lost commit ends.
        std::size_t from = 0;
        std::size_t to = 0;
        int lostCommits = 0;
    };

    std::optional<Damage> FindDamage() {
        if (bytes.size() < headerBytes)
            return std::nullopt;
        const std::uint32_t magic = BigEndian(bytes, 0);
        pageBytes = BigEndian(bytes, 8);
        // A header that does not even say how the log is laid out cannot be read past.
        if ((magic != magicLittleEndianSums && magic != magicBigEndianSums) || BigEndian(bytes, 4) != formatVersion ||
            pageBytes < 512 || pageBytes > 65536 || !std::has_single_bit(pageBytes))
            return std::nullopt;
        bigEndianSums = magic == magicBigEndianSums;
        salts = {BigEndian(bytes, 16), BigEndian(bytes, 20)};

        // A frame that fails is followed by its own successors, which carry on from the sums that it holds, or, where
        // the damage lies in those sums, from the sums of what it holds.
        std::optional<Damage> damage;
        int commitsPastDamage = 0;
        Sums running = StoredSums(24);
        Sums otherwise = SumsOf(0, 24, {});
        if (otherwise != running)
            damage = Damage{.from = 0};
        for (std::size_t at = headerBytes; at + frameHeaderBytes + pageBytes <= bytes.size();
             at += frameHeaderBytes + pageBytes) {
            const bool commit = BigEndian(bytes, at + 4) != 0;
            const bool ours = Sums{BigEndian(bytes, at + 8), BigEndian(bytes, at + 12)} == salts;
            const Sums sums = SumsOf(at, running);
            const bool whole = ours && BigEndian(bytes, at) != 0 &&
                               (sums == StoredSums(at + 16) || SumsOf(at, otherwise) == StoredSums(at + 16));
            otherwise = whole ? StoredSums(at + 16) : sums;
            if (!whole && !damage)
                damage = Damage{.from = at};
            // Only a whole commit of this log past the damage shows that it was damage: a frame of an earlier log, or
            // one that a kill cut short, ends the log. The frames between them were written as the log's too.
            if (damage && commit) {
                ++commitsPastDamage;
                if (whole) {
                    damage->to = at + frameHeaderBytes + pageBytes;
                    damage->lostCommits = commitsPastDamage;
                }
            }
            running = StoredSums(at + 16);
        }
        if (!damage || damage->to == 0)
            return std::nullopt;
        return damage;
    }

private:
    Sums StoredSums(std::size_t at) const { return {BigEndian(bytes, at), BigEndian(bytes, at + 4)}; }

    /// What a frame's sums come to, carried on from the frame before it.
    Sums SumsOf(std::size_t frame, Sums previous) const {
        return SumsOf(frame + frameHeaderBytes, pageBytes, SumsOf(frame, 8, previous));
    }

    Sums SumsOf(std::size_t at, std::size_t count, Sums sums) const {
        for (std::size_t word = at; word < at + count; word += 8) {
            const std::uint32_t a = bigEndianSums ? BigEndian(bytes, word) : LittleEndian(bytes, word);
            const std::uint32_t b = bigEndianSums ? BigEndian(bytes, word + 4) : LittleEndian(bytes, word + 4);
            sums.first += a + sums.second;
            sums.second += b + sums.first;
        }
        return sums;
    }

    const std::string& bytes;
    std::uint32_t pageBytes = 0;
    bool bigEndianSums = false;
    Sums salts;
};

std::string SystemError(std::string_view what, const fs::path& file) {
    return fmt::format("{} {}: {}", what, file.string(), std::strerror(errno));
}

/// The whole file, or nothing when there is none.
std::optional<std::string> ReadAll(const fs::path& file) {
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        throw std::runtime_error(SystemError("cannot open", file));
    }
    std::string bytes;
    std::array<char, 1 << 16> buffer{};
    for (ssize_t count; (count = read(descriptor, buffer.data(), buffer.size())) != 0;) {
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            const std::string error = SystemError("cannot read", file);
            close(descriptor);
            throw std::runtime_error(error);
        }
        bytes.append(buffer.data(), static_cast<std::size_t>(count));
    }
    close(descriptor);
    return bytes;
}

/// Writes the bytes whole and on the disk under a name of their own, and only then gives them the name `to`, so that
/// a kill never leaves a part of a copy under that name. A part of a copy holds nothing that the log does not.
void WriteCopy(const std::string& bytes, const fs::path& to) {
    PutWhole(to.string() + ".part", to, [&](const fs::path& part) {
        const int descriptor = open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (descriptor < 0)
            throw std::runtime_error(SystemError("cannot create", part));
        for (std::size_t written = 0; written < bytes.size();) {
            const ssize_t count = write(descriptor, bytes.data() + written, bytes.size() - written);
            if (count < 0 && errno != EINTR) {
                const std::string error = SystemError("cannot write", part);
                close(descriptor);
                throw std::runtime_error(error);
            }
            written += static_cast<std::size_t>(std::max<ssize_t>(count, 0));
        }
        close(descriptor);
    });
}

/// The kept copies of this save's log, in the order in which they were named.
std::vector<fs::path> KeptCopies(const fs::path& log) {
    std::vector<fs::path> copies;
    std::string name = log.string() + ".damaged";
    for (int number = 2; fs::exists(name); ++number) {
        copies.emplace_back(name);
        name = fmt::format("{}.damaged-{}", log.string(), number);
    }
    return copies;
}

/// A copy that holds the same lost frames: the log of a launch that met the damage and was killed before the log was
/// folded back into the file still holds them past its own new frames.
std::optional<fs::path> KeptCopy(const std::string& bytes, const LogReader::Damage& damage,
                                 const std::vector<fs::path>& copies) {
    const std::string_view lost = std::string_view(bytes).substr(damage.from, damage.to - damage.from);
    for (const fs::path& copy : copies) {
        const std::optional<std::string> kept = ReadAll(copy);
        if (kept && kept->size() >= damage.to && std::string_view(*kept).substr(damage.from, lost.size()) == lost)
            return copy;
    }
    return std::nullopt;
}

}

std::optional<StoreNotice> KeepDamagedLog(const fs::path& save) {
    const fs::path log = save.string() + "-wal";
    std::optional<std::string> bytes;
    try {
        bytes = ReadAll(log);
    } catch (const std::runtime_error& error) {
        // SQLite meets the same fault, and says so.
        Log::Error(fmt::format("The log of the save file {} could not be checked: {}", save.string(), error.what()));
        return std::nullopt;
    }
    if (!bytes)
        return std::nullopt;
    const std::optional<LogReader::Damage> damage = LogReader(*bytes).FindDamage();
    if (!damage)
        return std::nullopt;
    const std::vector<fs::path> copies = KeptCopies(log);
    if (const std::optional<fs::path> kept = KeptCopy(*bytes, *damage, copies)) {
        // A log that is still byte for byte as it was kept has had nothing written into it since: the launch that kept
        // it was killed before its first commit, and so perhaps before the player heard of the damage.
        if (ReadAll(*kept) != bytes)
            return std::nullopt;
        Log::Error(fmt::format("The log of the save file {} is damaged: the {} commits after the damage cannot be "
                               "read. It was kept as {} by a launch that was stopped before it went on.",
                               save.string(), damage->lostCommits, kept->string()));
        return StoreNotice{
            .kind = StoreNotice::Kind::LogSetAside, .keptAs = kept->string(), .lostCommits = damage->lostCommits};
    }

    const fs::path aside =
        copies.empty() ? log.string() + ".damaged" : fmt::format("{}.damaged-{}", log.string(), copies.size() + 1);
    try {
        WriteCopy(*bytes, aside);
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format(
            "its log is damaged, and could not be kept before the launch loses what it holds ({})", error.what()));
    }
    Log::Error(fmt::format("The log of the save file {} is damaged: the {} commits after the damage cannot be read. It "
                           "was kept as {}.",
                           save.string(), damage->lostCommits, aside.string()));
    return StoreNotice{
        .kind = StoreNotice::Kind::LogSetAside, .keptAs = aside.string(), .lostCommits = damage->lostCommits};
}
}
