#pragma once

#include <filesystem>

namespace Engine {

struct StoreNotice;

/// Looks at the write-ahead log beside a save before SQLite opens the save. SQLite reads a log up to the first frame
/// whose checksum fails and drops the rest without a word, which is right for a write that a kill cut short, but a
/// damaged frame with whole commits of the same log after it means that those commits are lost. Such a log is copied,
/// byte for byte, to `save.db-wal.damaged` (then `-2`, `-3`, ...) before SQLite sees it, and the copy is on the disk
/// before this returns; the log itself is left as it is, so that SQLite still reads what lies before the damage.
///
/// SQLite drops the whole log when its header fails its checksum. Where the damage lies only in the header's salts,
/// which each frame carries too, or only in its checksum, which the first frame carries on from, the frames show what
/// the header held: the log is kept as it was, and then mended, written whole with that header under a name of its
/// own and put in its place. Damage elsewhere in the header costs every commit in the log.
///
/// Gives the notice for the player (`StoreNotice::Kind::LogSetAside`, with the number of commits lost, or `Repaired`
/// when a mended header lost nothing), and nothing when the log is sound, missing, cut short by a kill, or kept already
/// and written into since. A log that is still as it was kept is told of again, since the launch that kept it stopped
/// before its first commit. Call it under the folder's lock. Throws when the copy or the mended log cannot be written,
/// since the launch would then lose those commits for good.
std::optional<StoreNotice> KeepDamagedLog(const std::filesystem::path& save);

}
