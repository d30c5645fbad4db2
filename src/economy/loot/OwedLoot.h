#pragma once

namespace PavroKit::Loot {

/// The loot on its way to collectors. A flight ends with its scene, and so with the game, so what it carries is owed in
/// the save from the frame in which it is claimed to the frame in which it pays, as lines of a count and a kind's path.
///
/// The record is held here, and a claim and an arrival change a count in it; it writes itself into the store once a
/// frame, as the store commits. It holds what the store holds: whatever changes the store whole (a save opened, with a
/// stretch put back, or a reset) moves the store's generation, and the record then reads the save again and forgets its
/// flights, which owe nothing to a save that has changed whole since they were claimed.
class OwedLoot {
public:
    /// The store's generation in which a flight was claimed, which its arrival gives back.
    using Claim = std::uint64_t;

    /// Owes one more of the kind at `path`, which flies.
    Claim Claimed(std::string_view path);
    /// It pays, and is no longer owed, unless the store has changed whole since its claim.
    void Arrived(std::string_view path, Claim claim);
    /// What the flights of this launch carry is no longer owed.
    void ForgetFlights();

    bool IsAnyOwed();
    /// Gives each kind owed and not flying to `pay` with its count; what it is given is no longer owed. `pay` only
    /// notes what to pay, and pays once this returns: a reward may claim more loot, which would change the record under
    /// it.
    void Settle(const std::function<void(const std::string& path, int count)>& pay);

    /// What has changed since the last time, as the store commits.
    void Write();

private:
    struct Debt {
        std::string path;
        int owed = 0;
        /// Of what is owed, what was claimed since the record read the save, and pays as it arrives.
        int inFlight = 0;
    };

    /// Reads the save again once the store has changed whole, and on first use.
    void Read();
    Debt& Of(std::string_view path);

    /// A kind's entry stays when nothing is owed of it any more, so that owing it again allocates nothing.
    std::vector<Debt> debts;
    /// The store's when the record last read it; none before it has.
    std::optional<std::uint64_t> generation;
    bool isWritten = true;
    /// Where the text is put together, which keeps its buffer.
    std::string text;
};

}
