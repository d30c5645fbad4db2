/*
 * Runs the shop between waves, from the call that asks for it to the callback that lets the game
 * go on. `Show` restores or prepares a showing, `Open` stops game time and brings the cards up,
 * `Hide` starts the way out, and `Conclude` runs the callback once the group has finished hiding.
 * Locks, the reroll count and the wave index live in the screen and carry over between these
 * steps. A showing that was cut short, and the locks left by the one before, are also saved, so
 * that a relaunch can bring them back.
 */
#include "levels/shop/InRunShopScreen.h"

#include "audio/players/SFXPlayer.h"
#include "combat/abilities/CharacterAbilities.h"
#include "combat/actors/SceneReferences.h"
#include "combat/equipment/CharacterEquipment.h"
#include "core/influences/TimeScaler.h"
#include "core/logging/PavroDebugger.h"
#include "core/saving/PavroSaveSystem.h"
#include "economy/consumables/Consumable.h"
#include "engine/graphics/Sprite.h"
#include "engine/input/Input.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "levels/progress/ProgressManager.h"
#include "levels/waves/WaveSurvivorLevelManager.h"
#include "presentation/controls/KButton.h"
#include "presentation/kui/UIElementsGroup.h"
#include "presentation/services/TouchBlocker.h"

namespace PavroKit::Roguelike {

namespace {

// `Open` sets the time scale under this id, and both `Hide` and `OnDestroyed` must release it
// under the same one, or the game would stay stopped.
constexpr std::string_view timeScaleID = "inRunShopScreen";
constexpr std::string_view touchBlockID = "inRunShopScreenIntro";

template <class T>
PavroPooler::Pool<T> PoolOf(const Ref<T>& prefab) {
    // A prefab that is not set gives a null pool instead of an error here.
    return prefab ? PavroPooler::CreateOrGetPool<T>(PavroPooler::PoolIdOf(*prefab), prefab) : nullptr;
}

}

ENGINE_DESCRIBE(InRunShopScreen) {
    ENGINE_FIELD(itemsSlot).Asks(RPG::EquipmentSlot::names);
    ENGINE_FIELD(itemEquipment);
    ENGINE_FIELD(itemSlotsGroupHolder);
    ENGINE_FIELD(itemSlotPrefab);
    ENGINE_FIELD(itemInfoPopup);
    ENGINE_FIELD(itemTypeSprite);
    ENGINE_FIELD(minItemSlotsCount);
    ENGINE_FIELD(weaponsSlot).Asks(RPG::EquipmentSlot::names);
    ENGINE_FIELD(weaponEquipment);
    ENGINE_FIELD(weaponSlotsGroupHolder);
    ENGINE_FIELD(weaponSlotPrefab);
    ENGINE_FIELD(weaponMergeButton);
    ENGINE_FIELD(weaponsMaxRarity);
    ENGINE_FIELD(weaponSlotsFullPopup);
    ENGINE_FIELD(weaponMergePopup);
    ENGINE_FIELD(weaponTypeSprite);
    ENGINE_FIELD(scrollRect);
    ENGINE_FIELD(autoScrollOnShow);
    ENGINE_FIELD(autoScrollDuration);
    ENGINE_FIELD(inRunShopCardPrefab);
    ENGINE_FIELD(cardsGroupHolder);
    ENGINE_FIELD(rerollButton);
    ENGINE_FIELD(rerollPriceText);
    ENGINE_FIELD(rerollUnaffordableBlackFade);
    ENGINE_FIELD(rerollPriceFormula);
    ENGINE_FIELD(purchaseWithRVCount);
    ENGINE_FIELD(remainingCardsRVText);
    ENGINE_FIELD(startingWeapon);
    ENGINE_FIELD(lockPrice);
    ENGINE_FIELD(minXPAtFirstWave);
    ENGINE_FIELD(shopMainCurrency);
    ENGINE_FIELD(currencyText);
    ENGINE_FIELD(waveText);
    ENGINE_FIELD(remainingWavesText);
    ENGINE_FIELD(nextWaveButton);
    ENGINE_FIELD(myUIEG);
    ENGINE_FIELD(blockTouchOnShowDuration);
    ENGINE_FIELD(runsCountSF);
    ENGINE_FIELD(unaffordableTextColor);
    ENGINE_FIELD(showAudio);
    ENGINE_FIELD(hideAudio);
    ENGINE_FIELD(changeCardsAudio);
    ENGINE_FIELD(tracks);
    ENGINE_FIELD(trackVolume);
    ENGINE_FIELD(testShowAllCards);
    ENGINE_FIELD(testLeaveCardOnEquip);
    ENGINE_METHOD(Hide);
}

void InRunShopScreen::OnCreated() {
    SetInstance(this);
    // With nothing saved, the full count applies. `OnLevelConcluded` deletes the key, so the count
    // lasts for one level and survives a relaunch within it.
    remainingRVs = PavroSaveSystem::LoadInt(remainingRVsKey, purchaseWithRVCount);
    UpdateRemainingRVsText();
    graphicRaycaster = GetComponent<Engine::Raycaster>();
    inRunShopCardsHandler = Engine::Scenes::Find<InRunShopCardsHandler>();
    weaponSlotsPool = PoolOf(weaponSlotPrefab);
    itemSlotsPool = PoolOf(itemSlotPrefab);
    shopCardsPool = PoolOf(inRunShopCardPrefab);
}

void InRunShopScreen::OnEnabled() {
    levelManager = Engine::Scenes::Find<GameTemplates::Action::WaveSurvivorLevelManager>();
    ProgressManager::OnLevelConcluded().Add(this, &InRunShopScreen::OnLevelConcluded);
    if (levelManager)
        levelManager->OnWaveStart().Add(this, &InRunShopScreen::OnWaveStart);
    weaponMergeButton->onClick.Add(this, &InRunShopScreen::MergeEquippedWeapons);
    myUIEG->OnHideComplete.Add(this, &InRunShopScreen::OnHideComplete);
    rerollButton->onClick.Add(this, &InRunShopScreen::OnRerollClicked);
    nextWaveButton->onClick.Add(this, &InRunShopScreen::Hide);
}

void InRunShopScreen::OnStarted() {
    rerollTextColor = rerollPriceText->Color();
    characterEquipment = SceneReferences::PlayerEquipment();
    characterAbilities = SceneReferences::PlayerAbilities();
    if (testShowAllCards)
        tempAllShopEquipmentToDisplay = AllEquipmentToDisplay();

    CreateSlots();
    weaponMergeButton->Owner()->SetActive(false);
    // The equipment may be ready before this screen starts or become ready later. A listener added
    // after the event had been raised would wait for nothing, hence the check.
    if (characterEquipment->IsInitialized())
        RestoreEquipment();
    else
        characterEquipment->OnInitialized().Add(this, &InRunShopScreen::RestoreEquipment);
}

void InRunShopScreen::FrameUpdate() {
    // A shortcut for testing. It must not drop the callback that the next wave is waiting for.
    if (Engine::Input::WasKeyPressed(Engine::Key::Space))
        Show(onConculdedAction);
    // A press anywhere while the shop is up ends the automatic scrolling, which polls this flag on
    // every frame.
    if (isVisible && Engine::Input::WasPointerPressed())
        receivedScrollInput = true;
}

void InRunShopScreen::OnDisabled() {
    ProgressManager::OnLevelConcluded().Remove(this);
    if (levelManager)
        levelManager->OnWaveStart().Remove(this);
    if (myUIEG)
        myUIEG->OnHideComplete.Remove(this);
    for (const Ref<KButton>& button : {weaponMergeButton, rerollButton, nextWaveButton})
        if (button)
            button->onClick.Remove(this);
}

void InRunShopScreen::OnDestroyed() {
    // The screen can be destroyed while it is open or during the touch block in `Open`, whose last
    // step would then not run. Both holds reach beyond this screen, so they are released here.
    TimeScaler::RemoveTimeScaleControl(timeScaleID);
    TouchBlocker::Unblock(touchBlockID);
    // After `Hide` the music has already been stopped, and another stop could cut off what has
    // begun since.
    if (isVisible)
        ScreenMusic::Stop();

    for (const ShopSlot& slot : weaponSlots)
        ReleaseSlot(weaponSlotsPool, slot);
    for (const ShopSlot& slot : itemsSlots)
        ReleaseSlot(itemSlotsPool, slot);
    // The loop relies on `ReleaseCard` taking the card out of `shopCards`.
    while (!shopCards.empty())
        ReleaseCard(shopCards.back());
    if (itemInfoPopup)
        itemInfoPopup->Clean();
}

// `waveIndex` counts from 0. With 10 waves and index 3, the fourth wave is starting, so the labels
// read "Wave 5" and "6 waves remaining", the fifth included.
void InRunShopScreen::OnWaveStart(int waveIndex) {
    hasHeardWaveStart = true;
    currentWaveIndex = waveIndex;
    // The labels are next seen after this wave, and speak of the one that follows.
    const int remaining = levelManager->WavesCount() - waveIndex - 1;
    waveText->SetText(fmt::format("Wave {}", waveIndex + 2));
    remainingWavesText->SetText(fmt::format("{} wave{} remaining", remaining, remaining > 1 ? "s" : ""));
}

void InRunShopScreen::OnLevelConcluded() {
    PavroSaveSystem::DeleteKey(remainingRVsKey);
    PavroSaveSystem::DeleteKey(startingWeaponKey);
    SavedShowing::Delete();
    SavedShowing::DeleteCarriedLocks();
    characterEquipment->UnequipAllEquipmentInSlot(weaponsSlot.Value(), true);
    characterEquipment->UnequipAllEquipmentInSlot(itemsSlot.Value(), true);
}

void InRunShopScreen::Show(Callback<> onConcluded) {
    // Catches up when a wave began before this screen was listening. The manager's index runs one
    // ahead of the event's: 4 there stands for an event with 3.
    if (!hasHeardWaveStart && levelManager && levelManager->CurrentWaveIndex() > 0)
        OnWaveStart(levelManager->CurrentWaveIndex() - 1);
    // Once in a scene: the showing that a relaunch cut short comes back as it was, and its floor has been paid; else
    // the cards that the showing before it left locked come first.
    std::optional<SavedShowing> restored;
    if (!std::exchange(savedShowingChecked, true)) {
        restored = SavedShowing::Load();
        if (!restored)
            RestoreCarriedLocks();
    }

    ListenToCurrency();
    // A top-up to a floor, not a gift on top. With a range of 20 to 30, a balance of 12 is
    // replaced by a rounded draw such as 24, while a balance of 20 or more is left alone.
    if (!restored && currentWaveIndex == 0 && minXPAtFirstWave.Min > static_cast<float>(shopMainCurrency->ValueInt()))
        shopMainCurrency->Set(Math::Round(minXPAtFirstWave.GetRandomValue()));

    onConculdedAction = std::move(onConcluded);
    rerollCount = restored ? restored->rerollCount : 0;
    // A restored showing also needs the offer to have been open when it was saved, so a relaunch
    // cannot reopen one that was used up.
    isRVAvailableThisInstance = remainingRVs >= 1 && IsReturningPlayer() && (!restored || restored->isRVOpen);
    UpdateRerollPrice();
    RefreshWeaponUI();
    // With nothing to display and no showing on screen, the callback must still run, or the next
    // wave would never come. If the shop is already up, it simply stays.
    if (!(restored ? DisplayCards(RestoreCards(restored->cards), true) : RerollCards()) && !isVisible)
        return Conclude();

    receivedScrollInput = false;
    if (autoScrollOnShow) {
        // Two routines at once would pull the strip to different positions.
        autoScroll.Stop();
        autoScroll = StartRoutine(AutoScroll());
    }
}

Routine InRunShopScreen::Open(ShopOffers offers) {
    TimeScaler::SetTimeScale(timeScaleID, 0);
    // A previous showing may still be hiding. If this one raised the flag now, the late
    // `OnHideComplete` would take it for its own and conclude the new showing. The wait goes by
    // frames because game time is already stopped.
    while (isUIEGVisible)
        co_await Engine::NextFrame();

    ListenToCurrency(); // The end of the previous showing may just have stopped that.
    // The two flags part at the end: `isVisible` drops as soon as `Hide` is called,
    // `isUIEGVisible` when the group has finished hiding.
    isVisible = isUIEGVisible = true;
    PopulateCards(offers);
    myUIEG->ChangeVisibility(true);
    SFXPlayer::Play(showAudio);
    music.PlayNext(tracks, trackVolume);
    if (graphicRaycaster)
        graphicRaycaster->SetEnabled(true);

    // The thumb that was steering a moment ago must not buy anything.
    TouchBlocker::Block(touchBlockID);
    // Real seconds, since game seconds do not pass at a time scale of 0.
    co_await Engine::RealSeconds(blockTouchOnShowDuration);
    TouchBlocker::Unblock(touchBlockID);
}

void InRunShopScreen::Hide() {
    // Goods unlocked during this showing lose their kept price here, before `Conclude` saves the
    // locks for a relaunch.
    locks.ClearUnlockedEquipment();
    if (graphicRaycaster)
        graphicRaycaster->SetEnabled(false);
    myUIEG->ChangeVisibility(false);
    SFXPlayer::Play(hideAudio);
    ScreenMusic::Stop();
    TimeScaler::RemoveTimeScaleControl(timeScaleID);
    autoScroll.Stop();
    isVisible = false;
}

void InRunShopScreen::OnHideComplete() {
    // The group also reports that it has started out hidden.
    if (std::exchange(isUIEGVisible, false))
        Conclude();
}

void InRunShopScreen::Conclude() {
    SavedShowing::Delete();
    SavedShowing::SaveCarriedLocks(locks);
    shopMainCurrency->OnDisplayValueChange().Remove(this);
    // The callback leaves the field before it runs. If it were cleared afterwards, a callback that
    // opened the shop again would lose the new one that `Show` had just stored.
    std::exchange(onConculdedAction, nullptr)();
}

Routine InRunShopScreen::AutoScroll() {
    co_await Engine::RealSeconds(1);
    // Presses during the first second are forgotten, so the one that led here does not stop the
    // scrolling before it begins.
    receivedScrollInput = false;

    for (bool forward = true; !receivedScrollInput; forward = !forward) {
        const float start = Time::RealNow();
        while (Time::RealNow() < start + autoScrollDuration && !receivedScrollInput) {
            // With a duration of 4, one second in gives 0.25, which is position 0.25 on the way
            // forward and 0.75 on the way back.
            const float progress = Math::Clamp01((Time::RealNow() - start) / autoScrollDuration);
            scrollRect->SetHorizontalNormalizedPosition(forward ? progress : 1 - progress);
            co_await Engine::NextFrame();
        }
        // The last frame of a pass usually falls short of the end, so the strip is set exactly to
        // it, unless the player has taken over.
        if (!receivedScrollInput)
            scrollRect->SetHorizontalNormalizedPosition(forward ? 1.f : 0.f);
        // With a duration of 0 the inner loop never waits, and without this line the outer one
        // would spin for ever within a single frame.
        co_await Engine::NextFrame();
    }
}

void InRunShopScreen::LogInfo(std::string_view message) const {
    PavroDebugger::Log("In Run Shop Screen", message, LogType::Info, this);
}

}
