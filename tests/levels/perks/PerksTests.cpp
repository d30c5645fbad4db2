/*
 * Checks how perks are offered, taken, saved and restored, without the selection screen. A test
 * edits files or seeds the store, launches, then drives PerksHandler and the groups directly and
 * compares perk ids as strings of letters. An offer stays open until it is concluded or stops
 * being valid, and the same request gives it again, so several tests count the offers created.
 * Others restart or kill the app to see what the store brings back.
 */
#include "combat/abilities/Ability.h"
#include "combat/abilities/CharacterAbilities.h"
#include "combat/actors/PlayableActor.h"
#include "combat/equipment/CharacterEquipment.h"
#include "engine/storage/Store.h"
#include "levels/perks/PerksFixture.h"
#include "presentation/skins/UISkin.h"

using namespace PavroKit;
using namespace PavroKit::Roguelike;
using Engine::Resources;
using Engine::Store;

namespace {

// Doesn't launch by itself, so a test can edit the options first.
class Perks : public Testing::PerksFixture {
protected:
    // Replaces the fixture's file, so it must come before Launch. The entries are a YAML list with
    // its brackets, such as [Perks/A, Perks/Weapons].
    void SetMainGroup(std::string_view entries) {
        options.files["Groups/Main.asset.yaml"] =
            fmt::format("!PavroKit::Roguelike::RandomPerksGroup {{ id: main, perks: {} }}", entries);
    }

    /// The ids of an offer, in its order; empty when there is none.
    static std::string Offer(int count, const std::string& group = "Main", bool mustHaveAllPerks = false) {
        PerkList perks;
        // More than a look: it opens an offer, or returns the open one while that still fits, and
        // a new one raises the group's created count.
        const bool offered = PerksHandler::GetOffer(Group(group), count, perks, {}, mustHaveAllPerks);
        EXPECT_EQ(offered, !perks.empty());
        return IDs(perks);
    }
    // Offers come in the order drawn, so a test that cares about the set alone sorts first.
    static std::string Sorted(std::string ids) {
        std::ranges::sort(ids);
        return ids;
    }
    // Asks for more perks than any group here holds. A short offer is allowed, so the result is
    // the whole set that may be offered now.
    static std::string Offerable() { return Sorted(Offer(99)); }
    // Needs a player, so it works in Level but not in Home, whose scene is empty.
    static float Armour() {
        return SceneReferences::Player()->StatsContainer().GetStatTotalValue(Resources::Load<RPG::Stat>("Armour"));
    }

    // The callback notes which answer came: no perk, one that is applied already, or one that
    // isn't yet. It copies name because a queued request is answered after this call has returned.
    bool Request(const std::string& group, const std::string& name) {
        return PerksHandler::DisplayOffer(Group(group), 2, {}, false, false, [this, name](const Ref<Perk>& perk) {
            notes += name + (!perk ? ":none " : perk->IsApplied() ? ":late " : ":perk ");
        });
    }
    // Shares notes with Request, so displays and answers appear in the order in which they
    // happened.
    void NoteDisplays() {
        PerksHandler::OnOfferDisplayOrder().Add(
            [this](const PerkList&, const Ref<PerksGroup>& group) { notes += group->Name() + ' '; });
    }

    std::string notes;
};

TEST_F(Perks, AnOfferHoldsDistinctPerksAndIsShortOnlyWhereThatIsAllowed) {
    Launch();
    EXPECT_EQ(Sorted(Offer(7)), "ABCDEFG");
    EXPECT_EQ(Sorted(Offer(3, "Pair")), "AB");
    // Pair has two perks. Asked for three it may give both, but with the last argument true a
    // short offer is refused.
    EXPECT_EQ(Offer(3, "Pair", true), "");
    EXPECT_EQ(Offer(3, "Empty"), "");

    PerkList rest;
    // Index 2 is Pair, because the null entry in perkGroups keeps its place. With A excluded, only
    // B is left.
    EXPECT_TRUE(PerksHandler::GetOffer(2, 3, rest, PerkList{PerkOf("A")}));
    EXPECT_EQ(IDs(rest), "B");
}

TEST_F(Perks, LocksLimitsAndConditionsKeepPerksOutOfOffers) {
    const auto change = [&](char id, std::string_view fields) {
        options.files[fmt::format("Perks/{}.asset.yaml", id)] = fmt::format(
            "!PavroKit::Roguelike::StatManipulatorPerk {{ from: Perks/Stat Perk, id: {}, {} }}", id, fields);
    };
    change('B', "unlimitedApplies: true");
    change('C', "unlockedByDefault: false");
    change('D', "unlockedByDefault: false");
    change('E', R"(availabilityConditions: { conditions: [!PavroKit::Roguelike::CombinedCreatedOffersCountCondition
        { groups: [Groups/Main, Groups/Pair], relation: GreaterThanOrEqual, targetCount: 2 }] })");
    // D is locked by default like C; this stored value is what unlocks it.
    options.beforeStart = [] { Store::SetInt("PERK_UNLOCKED_D", 1); };
    Launch();

    EXPECT_EQ(Offerable(), "ABDFG");
    // A reaches its limit of two and drops out, while B has no limit and stays after the same two
    // takes.
    for (const char* name : {"A", "A", "B", "B"})
        Take(name);
    // Offerable made one offer in Main and this makes one in Pair. Together they reach the target
    // count of 2, so E becomes available.
    Offer(1, "Pair");
    EXPECT_EQ(Offerable(), "BDEFG");
}

TEST_F(Perks, AFullSubGroupOffersOnlyItsTakenPerksUntilTheRunEnds) {
    options.files["Perks/Weapons.asset.yaml"] = R"(
!PavroKit::Roguelike::PerksSubGroup
{ perks: [Perks/B, Perks/C, Perks/D], limitAppliedPerksCount: true, maxAppliedPerks: 2 })";
    SetMainGroup("[Perks/A, Perks/Weapons]");
    Launch();

    // The limit counts different perks and not takes: B taken twice fills one of the two places,
    // so C and D remain, while B itself is spent.
    Take("B");
    Take("B");
    EXPECT_EQ(Offerable(), "ACD");
    // C fills the second place. D is now shut out, and of the two taken perks only C has a take
    // left.
    Take("C");
    EXPECT_EQ(Offerable(), "AC");
    Restart();
    EXPECT_EQ(Offerable(), "AC");
    PerksHandler::ResetSavedData();
    EXPECT_EQ(Offerable(), "ABCD");
}

TEST_F(Perks, ARepeatedEntryIsReportedAndDrawnOnce) {
    SetMainGroup("[Perks/A, Perks/A, Perks/B]");
    Launch();
    EXPECT_EQ(app->TakeErrors("more than once"), 1);
    EXPECT_EQ(Offerable(), "AB");
}

TEST_F(Perks, AnOpenOfferComesBackEvenAfterARestartWhileItIsValid) {
    Launch();
    const std::string first = Offer(3);
    EXPECT_EQ(Offer(3), first);
    Restart();
    EXPECT_EQ(Offer(3), first);
    // Three requests with a restart among them gave one offer.
    EXPECT_EQ(Group()->TotalCreatedOffersCount(), 1);

    // Two takes bring the perk to its limit, so the open offer is no longer valid and the next
    // request draws the second one.
    const std::string spent = first.substr(0, 1);
    Take(spent);
    Take(spent);
    EXPECT_EQ(Offer(3).find(spent), std::string::npos);

    // An id that no perk has spoils the saved offer, and the restart makes the group read it: the
    // third draw. Asking for 4 where 3 are open forces the fourth.
    Store::SetString("main_SAVED_OFFER_PERKS", "A,Removed,B");
    Restart();
    EXPECT_EQ(Offer(3).size(), 3u);
    Restart();
    EXPECT_EQ(Offer(4).size(), 4u);
    EXPECT_EQ(Group()->TotalCreatedOffersCount(), 4);
}

TEST_F(Perks, ASaveOfTheEarlierFormBringsBackItsOpenOfferOnceAndNothingThatItConcluded) {
    // Before the group counted its concluded offers it kept only the open one, and deleted each as it concluded.
    for (const bool isOpen : {true, false}) {
        // The check leaves a save alone that already has the count, so a later start doesn't write
        // over what the app saved.
        options.beforeStart = [isOpen] {
            if (Store::Has("main_TOTAL_OFFERS_COUNT"))
                return;
            Store::SetInt("main_TOTAL_OFFERS_COUNT", 4);
            if (isOpen) {
                Store::SetInt("main_SAVED_OFFER_PERKS_COUNT", 3);
                Store::SetString("main_SAVED_OFFER_PERKS", "C,A,F");
                Store::SetString("main_SAVED_OFFER_EXTRA_PERKS", "B,G,D");
            }
        };
        Launch();
        PerkList extras;
        // With an open offer in the save, its perks and extras come back and the count stays at 4.
        // Without one, a new offer is drawn and becomes the fifth.
        ASSERT_TRUE(PerksHandler::DisplayOffer(0, 3));
        ASSERT_TRUE(PerksHandler::ExpandDisplayedOffer(3, extras, {}, true));
        EXPECT_EQ(isOpen, IDs(extras) == "BGD") << isOpen;
        PerksHandler::ConcludeOffer(0);
        EXPECT_EQ(Group()->TotalCreatedOffersCount(), isOpen ? 4 : 5);
        app->Step();

        app->KillOnceWritten();
        app->Step(2);
        // The concluded offer must not come back after the kill, so this draws a new one and the
        // count goes up by one.
        EXPECT_TRUE(PerksHandler::DisplayOffer(0, 3));
        EXPECT_EQ(Group()->TotalCreatedOffersCount(), isOpen ? 5 : 6) << "a new offer after it";
    }
}

TEST_F(Perks, AnExpansionJoinsTheDisplayedOfferAndComesBackWithIt) {
    Launch();
    PerkList extras, tooMany;
    EXPECT_FALSE(PerksHandler::ExpandDisplayedOffer(3, extras));
    EXPECT_EQ(app->TakeErrors("There is no displayed offer to expand."), 1);

    ASSERT_TRUE(PerksHandler::DisplayOffer(0, 3));
    // The displayed offer is still open, so this reads its perks and draws nothing.
    const std::string main = Offer(3);
    ASSERT_TRUE(PerksHandler::ExpandDisplayedOffer(3, extras, {}, true));
    // Three shown perks and three extras leave one of the seven, too few for three more when a
    // short result is ruled out.
    EXPECT_FALSE(PerksHandler::ExpandDisplayedOffer(3, tooMany, {}, true));
    EXPECT_EQ(IDs(extras).find_first_of(main), std::string::npos);
    EXPECT_EQ(Store::GetString("main_SAVED_OFFER_PERKS"), fmt::format("{},{},{}", main[0], main[1], main[2]));

    const std::string extraIDs = IDs(extras);
    Restart();
    ASSERT_TRUE(PerksHandler::DisplayOffer(0, 3));
    PerkList again;
    ASSERT_TRUE(PerksHandler::ExpandDisplayedOffer(3, again, {}, true));
    EXPECT_EQ(IDs(again), extraIDs);
    // Indices run on from the main perks into the extras: 0 to 2 are main and 3 to 5 extra, so 4
    // takes the second extra.
    PerksHandler::ConcludeOffer(4);
    EXPECT_EQ(IDs(PerksHandler::AppliedPerks()), extraIDs.substr(1, 1));
    EXPECT_FALSE(Store::Has("main_SAVED_OFFER_PERKS"));
    EXPECT_FALSE(Store::Has("main_SAVED_OFFER_EXTRA_PERKS"));
}

TEST_F(Perks, AStretchCutShortComesToItsOffersAgainInTurnAsTheyWere) {
    Launch();
    std::string shown;
    // With nothing queued ahead, the event fires inside DisplayOffer, so shown is filled before
    // the return. RemoveAll keeps handlers from piling up over the calls.
    const auto display = [&] {
        PerksHandler::OnOfferDisplayOrder().Add([&](const PerkList& perks, const auto&) { shown = IDs(perks); });
        EXPECT_TRUE(PerksHandler::DisplayOffer(0, 3));
        PerksHandler::OnOfferDisplayOrder().RemoveAll();
        return shown;
    };
    const auto expand = [] {
        PerkList extras;
        EXPECT_TRUE(PerksHandler::ExpandDisplayedOffer(3, extras, {}, true));
        return IDs(extras);
    };
    // Adds up takes and not perks, since two offers may give the same perk.
    const auto takes = [] {
        int count = 0;
        for (const auto& perk : PerksHandler::AppliedPerks())
            count += perk->AppliesCount();
        return count;
    };

    // One offer open as the stretch begins, and two more drawn in it: each taken, the second turned over.
    const std::string open = display();
    Store::BeginStretch();
    app->Step();
    PerksHandler::ConcludeOffer(0);
    const std::string revealed = display();
    const std::string extras = expand();
    Group()->KeepExpansionRevealed();
    PerksHandler::ConcludeOffer(4);
    const std::string last = display();
    PerksHandler::ConcludeOffer(1);
    app->Step();

    app->KillOnceWritten();
    app->Step(2);
    // The kill fell inside the stretch, so its three takes are undone.
    EXPECT_EQ(takes(), 0);
    // Index 0 is chosen each time, where 4 and 1 were chosen before for the later two, and the
    // offers are still the same: the draw is kept, not the answer.
    for (const std::string& offer : {open, revealed, last}) {
        EXPECT_EQ(display(), offer);
        // The initialiser expands each offer, but the result is compared only for the one that was
        // expanded before the kill.
        if (const std::string drawn = expand(); offer == revealed)
            EXPECT_EQ(drawn, extras);
        EXPECT_EQ(Group()->IsExpansionRevealed(), offer == revealed) << offer;
        PerksHandler::ConcludeOffer(0);
    }
    // Offers that come again aren't counted again: three in all, not six.
    EXPECT_EQ(Group()->TotalCreatedOffersCount(), 3);
    app->Step();

    // Concluded outside a stretch, they are over for good, and nothing of them stays in the save.
    app->KillOnceWritten();
    app->Step(2);
    EXPECT_EQ(takes(), 3);
    for (const std::string& key : Store::Keys())
        EXPECT_EQ(key.find("_SAVED_OFFER"), std::string::npos) << key;
    display();
    EXPECT_EQ(Group()->TotalCreatedOffersCount(), 4);
}

TEST_F(Perks, AnOfferThatAWavePlayedAgainCanNoLongerMakeIsDrawnAgainInItsPlaceAndTheNextComeAsTheyWere) {
    Launch();
    // The handler refers to a local of this lambda, so it must be removed before the return; a
    // later display would otherwise write to a dead variable.
    const auto display = [] {
        std::string shown;
        PerksHandler::OnOfferDisplayOrder().Add([&](const PerkList& perks, const auto&) { shown = IDs(perks); });
        EXPECT_TRUE(PerksHandler::DisplayOffer(0, 3));
        PerksHandler::OnOfferDisplayOrder().RemoveAll();
        return shown;
    };
    Store::BeginStretch();
    app->Step();
    std::vector<std::string> offers;
    for (int offer = 0; offer < 3; ++offer) {
        offers.push_back(display());
        PerksHandler::ConcludeOffer(0);
    }
    app->Step();

    app->KillOnceWritten();
    app->Step(2);
    Store::BeginStretch();
    app->Step();
    EXPECT_EQ(display(), offers[0]);
    PerksHandler::ConcludeOffer(0);
    // Another choice than before takes a perk of the second offer, and not of the third, to its last.
    const auto maxed =
        std::ranges::find_if(offers[1], [&](char id) { return offers[2].find(id) == std::string::npos; });
    // Fails if the third offer holds the same three perks as the second. Without a match, the
    // iterator could not be read below.
    ASSERT_NE(maxed, offers[1].end());
    // The braces make a one-letter string from the character. Two takes reach the limit, so the
    // second offer can't come as it was.
    Take({*maxed});
    Take({*maxed});
    const std::string redrawn = display();
    EXPECT_EQ(redrawn.find(*maxed), std::string::npos) << redrawn;
    PerksHandler::ConcludeOffer(0);
    EXPECT_EQ(display(), offers[2]) << "the next as it was";
    PerksHandler::ConcludeOffer(0);
    // The redrawn offer takes the place of the old one, so the count stays at 3.
    EXPECT_EQ(Group()->TotalCreatedOffersCount(), 3);
    app->Step();

    // And so it stays after another kill.
    app->KillOnceWritten();
    app->Step(2);
    Store::BeginStretch();
    app->Step();
    // The kill also undid the takes that forced the redraw, yet the redrawn offer comes back and
    // not the first draw.
    for (const std::string& offer : {offers[0], redrawn, offers[2]}) {
        EXPECT_EQ(display(), offer);
        PerksHandler::ConcludeOffer(0);
    }
}

TEST_F(Perks, TakesAndRestoresRaiseTheirEventsInOrder) {
    // The unary plus turns the lambda into a function pointer, which can't capture, so the events
    // go to the log and not to notes. As a startup hook it subscribes again at the restart, in
    // time for the restored perk.
    options.hooks.push_back(+[] {
        PerksHandler::OnPerkAppliedFirstTimeEver().Add([] { Engine::Log::Info("event ever"); });
        PerksHandler::OnPerkAppliedFirstTimeInSession().Add([] { Engine::Log::Info("event session"); });
        PerksHandler::OnPerkReapplied().Add([] { Engine::Log::Info("event again"); });
        PerksHandler::OnPerkApplied().Add([] { Engine::Log::Info("event applied"); });
    });
    Launch();
    Take("A");
    Take("A");
    Restart();

    for (const std::string& line : app->Lines())
        if (line.starts_with("event"))
            notes += line.substr(5);
    // The first take raises ever, session and applied, the second again and applied. The restart
    // brings back both takes of A but raises session once and nothing more.
    EXPECT_EQ(notes, " ever session applied again applied session");
}

TEST_F(Perks, RequestsTakeTurnsAndEachIsAnswered) {
    Launch();
    NoteDisplays();
    // With nothing displayed, a group without perks is refused at once. Behind another request it
    // is accepted, and gets its empty answer when its turn comes.
    EXPECT_FALSE(Request("Empty", "refused"));
    EXPECT_TRUE(Request("Pair", "first"));
    EXPECT_TRUE(Request("Empty", "second"));
    EXPECT_TRUE(Request("Main", "third"));

    // The offer has indices 0 and 1, so 2 is an error and the offer stays displayed.
    PerksHandler::ConcludeOffer(2);
    EXPECT_EQ(app->TakeErrors("no displayed perk"), 1);
    PerksHandler::ConcludeOffer(1);
    // The note says perk and not late, so the callback runs before the perk is applied. The third
    // request is displayed but not yet answered.
    EXPECT_EQ(notes, "Pair first:perk second:none Main ");
}

TEST_F(Perks, LeavingTheSceneDropsEveryRequestButKeepsTheOpenOffer) {
    Launch();
    NoteDisplays();
    Request("Main", "dropped");
    Request("Pair", "dropped too");
    const std::string open = Offer(2);

    // Replaces the scene. Neither request gets an answer, so their names don't appear in the
    // notes.
    LoadScene("Home");
    Request("Main", "kept");
    EXPECT_EQ(Offer(2), open);
    // An additive load keeps the current scene, and the displayed request stays with it.
    LoadScene("Level", Engine::LoadMode::Additive);
    PerksHandler::ConcludeOffer(0);
    EXPECT_EQ(notes, "Main Main kept:perk ");
}

TEST_F(Perks, WithTheServiceOffNothingIsOffered) {
    // These settings leave out enabled, and the service is then off.
    options.files["Pavro Settings/Perks Handler.asset.yaml"] =
        "!PavroKit::Roguelike::PerksHandlerSettings { perkGroups: [Groups/Main] }";
    Launch();
    PerksHandler::ResetSavedData();
    EXPECT_FALSE(PerksHandler::DisplayOffer(0, 3));
    EXPECT_FALSE(PerksHandler::DisplayOffer(Group(), 3));
    EXPECT_EQ(app->TakeErrors("Group isn't initialized"), 1);
}

TEST_F(Perks, AStatPerkFollowsThePlayerUntilTheRunIsReset) {
    Launch();
    EXPECT_EQ(PerkOf("A")->AppliedSkin(), Resources::Load<UISkin>("Skin"));
    Take("A");
    Take("A");
    Take("B");
    // Gives the reset an open offer to remove. It also explains why Main alone has a total count
    // among the keys that stay.
    Offer(3);
    // Two takes of A give 20 and one of B gives 10.
    EXPECT_EQ(Armour(), 30);
    // Home has no player, so Level brings a new one and the perks must be applied to it again.
    LoadScene("Home");
    LoadScene("Level");
    EXPECT_EQ(Armour(), 30);
    Restart();
    EXPECT_EQ(Armour(), 30);
    EXPECT_EQ(IDs(PerksHandler::AppliedPerks()), "AB");

    PerksHandler::ResetSavedData();
    EXPECT_EQ(Armour(), 0);
    EXPECT_TRUE(PerksHandler::AppliedPerks().empty());
    // Only the counts of offers stay.
    EXPECT_EQ(Store::Keys(), (std::vector<std::string>{"empty_CONCLUDED_OFFERS_COUNT", "main_CONCLUDED_OFFERS_COUNT",
                                                       "main_TOTAL_OFFERS_COUNT", "pair_CONCLUDED_OFFERS_COUNT"}));
}

TEST_F(Perks, AnAbilityPerkEquipsOnceAndRaisesTheLevel) {
    options.files["Dash.asset.yaml"] =
        "!PavroKit::CharacterControls::Ability { id: dash, displayNamePerLevel: [Dash, Long Dash] }";
    options.files["Perks/Dash.asset.yaml"] =
        "!PavroKit::Roguelike::AbilityPerk { id: dash, unlockedByDefault: true, maxAppliesCount: 3, ability: Dash }";
    SetMainGroup("[Perks/Dash]");
    Launch();
    const auto equipped = [] {
        return SceneReferences::PlayerAbilities()->TryGetEquippedAbility(
            Resources::Load<CharacterControls::Ability>("Dash"));
    };

    Take("Dash");
    // The perk has no names of its own and shows those of the ability: level 1 as applied, level 2
    // as offered.
    EXPECT_EQ(PerkOf("Dash")->AppliedDisplayName(), "Dash");
    EXPECT_EQ(PerkOf("Dash")->OfferDisplayName(), "Long Dash");
    // Kept from before the second take, so the level check shows that the same instance was
    // raised.
    const auto instance = equipped();
    Take("Dash");
    EXPECT_EQ(instance->Level(), 2);
    // Unequipping doesn't undo the perk: the player of the next scene has the ability again, at
    // level 2.
    SceneReferences::PlayerAbilities()->Unequip(instance);
    EXPECT_FALSE(equipped());

    // The new player's abilities are not ready yet when the perks come to it.
    LoadScene("Level");
    EXPECT_EQ(equipped()->Level(), 2);
}

TEST_F(Perks, AnEquipmentPerkKeepsOnePieceAtItsLevelOrRarity) {
    struct Case {
        const char* effect;
        int level, rarity;
    };
    for (const auto [effect, level, rarity] :
         {Case{"IncreaseLevel", 3, 0}, {"IncreaseRarity", 1, 3}, {"DoNothing", 1, 0}}) {
        SCOPED_TRACE(effect);
        // Each pass launches anew and must start without the earlier equipment: DoNothing expects
        // rarity 0 right after a pass that saved rarity 3.
        options.files["Ring.asset.yaml"] = "!PavroKit::RPG::Equipment { category: Ring }";
        options.files["Perks/Ring.asset.yaml"] = fmt::format(
            "!PavroKit::Roguelike::EquipmentPerk {{ id: ring, equipment: Ring, appliesEffect: {} }}", effect);
        SetMainGroup("[Perks/Ring]");
        Launch();
        // A failed ASSERT leaves just this lambda, which is enough to keep pieces[0] from being
        // read when there is no piece.
        const auto expectOnePiece = [&] {
            const auto& pieces = SceneReferences::PlayerEquipment()->GetEquipment();
            ASSERT_EQ(pieces.size(), 1u);
            EXPECT_EQ(pieces[0]->Level(), level);
            EXPECT_EQ(pieces[0]->Rarity(), rarity);
        };

        // Three takes must leave one piece, at level 3, at rarity 3, or unchanged at level 1 and
        // rarity 0.
        for (int take = 0; take < 3; ++take)
            Take("Ring");
        expectOnePiece();
        // Puts the piece into the save before the restart, after which the restored perk must not
        // add a second one.
        SceneReferences::PlayerEquipment()->Save();
        Restart();
        expectOnePiece();
        LoadScene("Level");
        // Resetting the perks takes nothing from the player's equipment, so the piece stays as it
        // was.
        PerksHandler::ResetSavedData();
        expectOnePiece();
    }
}

}
