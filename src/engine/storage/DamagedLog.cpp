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

    /// The frames past the damage.
    struct Damage {
        /// Where the first frame that SQLite rejects begins, and where the last lost commit ends.
        std::size_t from = 0;
        std::size_t to = 0;
        int lostCommits = 0;
    };

    /// What is wrong with a log whose damage costs anything: nothing when it is sound or only cut short.
    struct Findings {
        /// The header as it was written, where only its salts or its checksum were damaged and its frames show what
        /// they held. SQLite drops a log whose header fails its checksum, and so every commit in it.
        std::optional<std::string> header;
        std::optional<Damage> damage;
    };

    std::optional<Findings> Find() {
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

        Findings found;
        // A frame that fails is followed by its own successors, which carry on from the sums that it holds, or, where
        // the damage lies in those sums, from the sums of what it holds.
        Sums running = StoredSums(bytes, 24);
        Sums otherwise = SumsOf(bytes, 0, 24, {});
        if (otherwise != running) {
            found.header = MendedHeader();
            if (found.header) {
                salts = {BigEndian(*found.header, 16), BigEndian(*found.header, 20)};
                running = otherwise = StoredSums(*found.header, 24);
            } else {
                // The log's frames are those of its first frame's salts, whatever the header now says.
                found.damage = Damage{.from = 0};
                if (bytes.size() >= headerBytes + frameHeaderBytes)
                    salts = {BigEndian(bytes, headerBytes + 8), BigEndian(bytes, headerBytes + 12)};
            }
        }
        int commitsPastDamage = 0;
        int commitsBeforeDamage = 0;
        for (std::size_t at = headerBytes; at + frameHeaderBytes + pageBytes <= bytes.size();
             at += frameHeaderBytes + pageBytes) {
            const bool commit = BigEndian(bytes, at + 4) != 0;
            const Sums sums = SumsOf(at, running);
            const bool whole = Carries(at, running) || Carries(at, otherwise);
            otherwise = whole ? StoredSums(bytes, at + 16) : sums;
            if (!whole && !found.damage)
                found.damage = Damage{.from = at};
            commitsBeforeDamage += commit && !found.damage;
            // Only a whole commit of this log past the damage shows that it was damage: a frame of an earlier log, or
            // one that a kill cut short, ends the log. The frames between them were written as the log's too.
            if (found.damage && commit) {
                ++commitsPastDamage;
                if (whole) {
                    found.damage->to = at + frameHeaderBytes + pageBytes;
                    found.damage->lostCommits = commitsPastDamage;
                }
            }
            running = StoredSums(bytes, at + 16);
        }
        if (found.damage && found.damage->to == 0)
            found.damage.reset();
        // A mended header that gives back no commit gives back nothing.
        if (commitsBeforeDamage == 0)
            found.header.reset();
        if (!found.header && !found.damage)
            return std::nullopt;
        return found;
    }

private:
    static Sums StoredSums(const std::string& in, std::size_t at) { return {BigEndian(in, at), BigEndian(in, at + 4)}; }

    /// Whether the frame is one of this log's, whole, carrying on from those sums.
    bool Carries(std::size_t frame, Sums previous) const {
        return Sums{BigEndian(bytes, frame + 8), BigEndian(bytes, frame + 12)} == salts &&
               BigEndian(bytes, frame) != 0 && SumsOf(frame, previous) == StoredSums(bytes, frame + 16);
    }

    /// The header that its frames show, where it fails its checksum: with the salts of one of them, which its own
    /// checksum then vouches for, or, where the damage lies in that checksum, with the sums of what it holds, which its
    /// first frame then carries on from. Either way the header comes back byte for byte; damage of any other kind, or
    /// to both, leaves it as it is.
    std::optional<std::string> MendedHeader() {
        std::string header = bytes.substr(0, headerBytes);
        const Sums stored = StoredSums(header, 24);
        for (std::size_t at = headerBytes; at + frameHeaderBytes + pageBytes <= bytes.size();
             at += frameHeaderBytes + pageBytes) {
            header.replace(16, 8, bytes, at + 8, 8);
            if (SumsOf(header, 0, 24, {}) == stored)
                return header;
        }
        header.replace(16, 8, bytes, 16, 8);
        const Sums held = SumsOf(header, 0, 24, {});
        if (bytes.size() < headerBytes + frameHeaderBytes + pageBytes || !Carries(headerBytes, held))
            return std::nullopt;
        for (const auto [offset, sum] : {std::pair{24, held.first}, std::pair{28, held.second}})
            for (int byte = 0; byte < 4; ++byte)
                header[offset + byte] = static_cast<char>(sum >> (24 - 8 * byte));
        return header;
    }

    /// What a frame's sums come to, carried on from the frame before it.
    Sums SumsOf(std::size_t frame, Sums previous) const {
        return SumsOf(bytes, frame + frameHeaderBytes, pageBytes, SumsOf(bytes, frame, 8, previous));
    }

    Sums SumsOf(const std::string& in, std::size_t at, std::size_t count, Sums sums) const {
        for (std::size_t word = at; word < at + count; word += 8) {
            const std::uint32_t a = bigEndianSums ? BigEndian(in, word) : LittleEndian(in, word);
            const std::uint32_t b = bigEndianSums ? BigEndian(in, word + 4) : LittleEndian(in, word + 4);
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
    const std::optional<LogReader::Findings> found = LogReader(*bytes).Find();
    if (!found)
        return std::nullopt;
    // A header mended before gives no more notice: only one that was kept and never mended is met again, as it was.
    const LogReader::Damage lost = found->damage.value_or(LogReader::Damage{.from = 0, .to = bytes->size()});
    const std::vector<fs::path> copies = KeptCopies(log);
    std::optional<fs::path> kept = KeptCopy(*bytes, lost, copies);
    // A log that is still byte for byte as it was kept has had nothing written into it since: the launch that kept
    // it was killed before its first commit, and so perhaps before the player heard of the damage.
    if (kept && ReadAll(*kept) != bytes)
        return std::nullopt;
    const bool keptBefore = kept.has_value();
    if (!kept) {
        kept =
            copies.empty() ? log.string() + ".damaged" : fmt::format("{}.damaged-{}", log.string(), copies.size() + 1);
        try {
            WriteCopy(*bytes, *kept);
        } catch (const std::exception& error) {
            throw std::runtime_error(fmt::format(
                "its log is damaged, and could not be kept before the launch loses what it holds ({})", error.what()));
        }
    }
    if (found->header) {
        // In a file of its own, put in the log's place: the damaged one may also lie under a name that keeps it.
        std::string mended = *bytes;
        mended.replace(0, headerBytes, *found->header);
        try {
            WriteCopy(mended, log);
        } catch (const std::exception& error) {
            throw std::runtime_error(fmt::format(
                "the header of its log is damaged, and could not be mended before the launch loses what the log holds "
                "({})",
                error.what()));
        }
    }

    const std::string how =
        keptBefore ? fmt::format("It was kept as {} by a launch that was stopped before it went on", kept->string())
                   : fmt::format("It was kept as {}", kept->string());
    if (!found->damage) {
        Log::Error(fmt::format("The header of the log of the save file {} is damaged. {}, and the header was mended "
                               "from the log's frames: nothing was lost.",
                               save.string(), how));
        return StoreNotice{.kind = StoreNotice::Kind::Repaired, .keptAs = kept->string()};
    }
    Log::Error(
        fmt::format("The log of the save file {} is damaged: the {} commits after the damage cannot be read. {}.",
                    save.string(), found->damage->lostCommits, how));
    return StoreNotice{
        .kind = StoreNotice::Kind::LogSetAside, .keptAs = kept->string(), .lostCommits = found->damage->lostCommits};
}

}
