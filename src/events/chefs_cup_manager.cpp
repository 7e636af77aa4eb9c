/*
 * Runs a leaderboard tournament between the player and computer contestants, from joining to the
 * prize. ShowAction joins or loads it; AddProgress and CalculateProgress then change scores, and
 * both finish with RankParticipants and AfterRanking, which updates the button and saves. The list
 * in savedData is kept in rank order, so a contestant's position is its rank. One JSON file per
 * event holds the tournament, and the file's existence is what counts as having joined. An ended
 * event has to be marked with SetUnresolvedEvent before LoadData, and ClaimRewardOrContinue pays
 * and clears it.
 */
#include "events/chefs_cup_manager.h"

#include <algorithm>
#include <limits>

#include "engine/core/date_time.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/resources/resources.h"
#include "engine/storage/json_record.h"
#include "engine/storage/storage.h"
#include "events/event_manager.h"
#include "events/time_helper.h"
#include "profile/constants.h"
#include "profile/player_data.h"
#include "progression/reward_manager.h"
#include "puzzle/game_manager.h"
#include "services/game_log.h"
#include "services/singleton.h"
#include "ui/ui_manager.h"
#include "ui/ui_radial_counter.h"

namespace Qorbin {

namespace {

using Kind = TimedEvent::OccuranceType;

std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Adds to the reward's amount of a kind (a list may name a kind twice).
void AddTo(RewardManager::Reward& reward, const EventStepReward& r) {
    using RT = RewardManager::RewardType;
    switch (RT(EventManager::ConvertToRewardType(r))) {
        case RT::Coin: reward.coinAmount += r.amount; break;
        case RT::Hint: reward.hintAmount += r.amount; break;
        case RT::TargettedHint: reward.targettedHintAmount += r.amount; break;
        case RT::Rocket: reward.rocketAmount += r.amount; break;
        case RT::SpellingBees: reward.spellingBeesAmount += r.amount; break;
        default: break;
    }
}

// The analytics events of the tournament, until the logger reports them.
void Report(const std::string& name, int rank = -1) {
    engine::Log::Info("Zere'z Ozi: " + name + (rank >= 0 ? " rank " + std::to_string(rank) : ""));
}

}  // namespace

// ---- names and files ----

std::string ChefsCupManager::SavedDataFile(const std::string& eventID) {
    return Constants::InStorage(std::string(Constants::SavedEventPath) + "CCSD_" + eventID + ".json");
}

bool ChefsCupManager::IsEventJoined(const std::string& eventID) {
    return engine::Storage::Current().Exists(SavedDataFile(eventID));
}

// Gives nullopt both for a missing file and for one that is refused, and leaves savedData alone,
// so callers decide what a failed read means for the tournament in memory.
std::optional<ChefsCupSavedData> ChefsCupManager::ReadSavedData(const std::string& eventID) {
    engine::Storage& storage = engine::Storage::Current();
    const std::string path = SavedDataFile(eventID);
    if (!storage.Exists(path)) return std::nullopt;
    const std::string file = FileName(path);
    std::optional<std::string> text = storage.ReadAllText(path);
    ChefsCupSavedData data;
    if (!text || !engine::FromJson(*text, data, file)) {
        engine::Log::Error(file + " could not be read; keeping it aside, the tournament is not loaded");
        storage.KeepAside(path);
        return std::nullopt;
    }
    const auto players = std::count_if(data.contestants.begin(), data.contestants.end(),
                                       [](const Contestant& c) { return c.isPlayer; });
    // Player() and GetPlayerRank() stop at the first player entry they meet, so the rest of the
    // class relies on there being exactly one.
    if (players != 1) {
        engine::Log::Error(file + " holds " + std::to_string(players) +
                           " player entries; keeping it aside, the tournament is not loaded");
        storage.KeepAside(path);
        return std::nullopt;
    }
    // The file is named by the calendar's event: another tournament's file copied over
    // it must not run (or pay) in its place.
    if (data.eventID != eventID) {
        engine::Log::Error(file + " holds the tournament of \"" + data.eventID + "\", not of \"" + eventID +
                           "\"; keeping it aside, the tournament is not loaded");
        storage.KeepAside(path);
        return std::nullopt;
    }
    const int n = int(data.contestants.size());
    // latestRank is a zero-based index into the list: with 40 entries a stored 57 becomes 39.
    data.latestRank = std::clamp(data.latestRank, 0, std::max(0, n - 1));
    return data;
}

void ChefsCupManager::SaveData() {
    if (!savedData) return;
    engine::Storage::Current().WriteAllText(SavedDataFile(savedData->eventID), engine::ToJson(*savedData));
}

void ChefsCupManager::DeleteSavedData(const std::string& eventID) {
    engine::Storage& storage = engine::Storage::Current();
    const std::string path = SavedDataFile(eventID);
    if (storage.Exists(path)) storage.Delete(path);
}

// ---- lifecycle ----

ChefsCupManager* ChefsCupManager::instance() { return Util::FindInstance(inst_, ""); }
ChefsCupManager* ChefsCupManager::TryInstance() { return Util::TryFindInstance(inst_); }

void ChefsCupManager::Awake() {
    if (!inst_.Get()) inst_ = this;
}

void ChefsCupManager::OnDestroy() {
    if (levelStartListener_) GameManager::OnLevelStart.Remove(levelStartListener_);
    levelStartListener_ = 0;
    if (inst_.Get() == this) inst_.Reset();
}

void ChefsCupManager::Initialize() {
    if (inst_.Get() && inst_.Get() != this) {
        scene().Destroy(&gameObject());
        return;
    }
    inst_ = this;
    // The stored id keeps a repeated Initialize from adding a second listener, and OnDestroy uses
    // it to remove this one.
    if (!levelStartListener_) {
        engine::Handle<ChefsCupManager> self = this;
        levelStartListener_ = GameManager::OnLevelStart.Add([self] {
            if (ChefsCupManager* cup = self.Get()) cup->OnLevelStart();
        });
    }
}

void ChefsCupManager::Update() {
    // Development shortcut.
    if (engine::Input::Get().GetKeyDown(engine::Key::C)) AddProgress(3);
}

// ---- the event ----

void ChefsCupManager::SetEvent(const TimedEvent* event) {
    // A null event keeps the previous one, so a lookup that finds nothing does not wipe it. Code
    // that wants no event resets the two fields directly, as Clear does.
    if (!event) return;
    currentEvent = *event;
    currentEventID = event->eventId;
}

void ChefsCupManager::SetUnresolvedEvent(const std::string& id) {
    unresolvedEventID = id;
    thereIsAnUnResolvedEvent = !id.empty();
}

bool ChefsCupManager::IsCurrentEventInActivePeriod() const {
    return currentEvent && EventManager::IsBeforeToday(currentEvent->startDate) &&
           EventManager::IsAfterToday(currentEvent->endDate);
}

// With no tournament callers get the empty none_, so they can loop without a check. The reference
// goes stale once savedData is reset.
std::vector<Contestant>& ChefsCupManager::GetContestants() { return savedData ? savedData->contestants : none_; }
const std::vector<Contestant>& ChefsCupManager::GetContestants() const {
    return savedData ? savedData->contestants : none_;
}

Contestant* ChefsCupManager::Player() {
    // The pointer goes into the vector: after RankParticipants it may point at somebody else's
    // entry.
    for (Contestant& c : GetContestants()) {
        if (c.isPlayer) return &c;
    }
    return nullptr;
}

const Contestant* ChefsCupManager::Player() const { return const_cast<ChefsCupManager*>(this)->Player(); }

// ---- loading and joining ----

void ChefsCupManager::LoadData() {
    EventManager* events = EventManager::instance();
    // An ended event awaiting its claim comes before the running one, and this path returns
    // without looking for another.
    if (thereIsAnUnResolvedEvent) {
        if (events) SetEvent(events->GetActiveEventByID(unresolvedEventID));
        if (std::optional<ChefsCupSavedData> data = ReadSavedData(unresolvedEventID)) savedData = std::move(*data);
        if (!savedData) {
            // Its file was refused: an ended event with no tournament has nothing to show.
            if (events) {
                if (TimedEvent* e = events->GetActiveEventByID(unresolvedEventID)) events->RemoveEventFromActiveEvents(*e);
            }
            SetUnresolvedEvent("");
            currentEvent.reset();
            currentEventID.clear();
            return;
        }
        // Its prize reached the profile, its file was not cleared yet (a kill in between).
        PlayerData* profile = PlayerData::instance();
        // The claim stores step 0 for the event in the profile, so a value of 0 or more means
        // paid.
        if (profile && profile->GetPaidEventStep(savedData->eventID) >= 0) {
            engine::Log::Warning("Zere'z Ozi " + savedData->eventID + ": its prize was paid already; clearing it");
            savedData->isEventCompleted = true;
            savedData->isRewardGiven = true;
            SetUnresolvedEvent("");
            Clear();
        }
        return;
    }
    TimedEvent* active = events ? events->GetActiveEventByType(Kind::ChefsCup) : nullptr;
    SetEvent(active);
    if (!active) return;
    const std::string prefix = std::string(Constants::SavedEventPath).substr(1) + "CCSD_";
    for (const std::string& name : engine::Storage::Current().List(prefix + "*.json")) {
        if (!IsCurrentEventInActivePeriod()) break;
        // What lies between the prefix and the five characters of ".json" is the event id: a name
        // ending in "CCSD_cup7.json" gives "cup7".
        const std::string id = name.substr(prefix.size(), name.size() - prefix.size() - 5);
        // Only the running event's own file is its tournament.
        if (id != currentEventID) continue;
        if (std::optional<ChefsCupSavedData> data = ReadSavedData(id)) savedData = std::move(*data);
    }
}

void ChefsCupManager::ShowAction() {
    if (!currentEventID.empty() && IsEventJoined(currentEventID)) {
        LoadData();
        return;
    }
    EventManager* events = EventManager::instance();
    TimedEvent* active = events ? events->GetActiveEventByType(Kind::ChefsCup) : nullptr;
    if (!active) {
        engine::Log::Warning("ChefsCupManager: no Zere'z Ozi is running; nothing to join");
        return;
    }
    SetEvent(active);
    // SetEvent may just have brought in a different id than the one tested at the top, so the file
    // is looked for again; without this a joined tournament would be started over.
    if (IsEventJoined(currentEventID)) {
        LoadData();
        return;
    }
    InitialCalculations();
    Report("event_popup_join_cc");
    GameLog::Instance()->LogChefsCupJoin();
}

void ChefsCupManager::InitialCalculations() {
    ChefsCupSavedData data;
    // The contestants' time counts from joining: CalculateProgress measures the elapsed minutes
    // from this date.
    data.progressSaveDate = TimeHelper::GetNow().ToGameString();
    data.eventID = currentEventID;
    savedData = std::move(data);

    const std::vector<std::string> pictures = GetSpriteNames();
    std::vector<std::string> names = SelectRandomNames(GetNamesFromFile(), kContestants, Rng().Fork());
    auto& list = savedData->contestants;
    for (int i = 0; i < kContestants; ++i) {
        const std::string picture =
            pictures.empty() ? std::string("ProfilePicture") : pictures[Rng().Range(0, int(pictures.size()))];
        // When the file holds too few names, the rest are numbered by position: the seventh
        // contestant becomes "Baker 7".
        list.push_back(CreateContestant(i < int(names.size()) ? names[i] : "Baker " + std::to_string(i + 1), picture,
                                        Rng()));
    }
    // Sorted before the player joins the list. The player starts at 0 and start scores are never
    // below 0, so the end is the right place without a second sort.
    RankParticipants();
    PlayerData* profile = PlayerData::instance();
    list.push_back(CreatePlayer(profile ? profile->GetProfilePictureName() : std::string("ProfilePicture")));
    // The index of the entry just added, after kContestants others. It equals the player's rank
    // less one, so the first opening of the leaderboard moves nothing.
    savedData->latestRank = kContestants;
    SaveData();
}

Contestant ChefsCupManager::CreatePlayer(const std::string& spriteName) {
    Contestant c;
    c.name = "You";
    c.spriteName = spriteName;
    c.progress = 0;
    c.isPlayer = true;
    return c;
}

Contestant ChefsCupManager::CreateContestant(const std::string& name, const std::string& spriteName,
                                             engine::Random& random) {
    Contestant c;
    c.name = name;
    c.spriteName = spriteName;
    // Range leaves out its upper bound, so the draw is 0 to 99 and reads as a percentage in
    // StartScore.
    c.progress = StartScore(random.Range(0, 100), random);
    return c;
}

std::vector<std::string> ChefsCupManager::GetNamesFromFile() {
    std::vector<std::string> names;
    std::optional<std::string> text = engine::Resources::Current().TryLoadText(kNamesResource);
    if (!text) {
        engine::Log::Warning(std::string("No contestant names in \"") + kNamesResource + "\"; contestants are numbered");
        return names;
    }
    std::size_t at = 0;
    // "Ann\nBob\n" has 8 characters: lines start at 0, 4 and 8, and the empty piece at 8 is
    // dropped by the test below. An empty text gives no names.
    while (at <= text->size()) {
        std::size_t end = text->find('\n', at);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(at, end - at);
        // A file with Windows line ends would otherwise leave a carriage return at the end of the
        // names.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The file's closing line break ends the last name; it starts none.
        if (!(end == text->size() && line.empty() && at == text->size())) names.push_back(line);
        at = end + 1;
    }
    if (int(names.size()) < kContestants) {
        engine::Log::Warning(std::string("\"") + kNamesResource + "\" holds " + std::to_string(names.size()) +
                             " names; " + std::to_string(kContestants) + " are needed");
    }
    return names;
}

std::vector<std::string> ChefsCupManager::SelectRandomNames(std::vector<std::string> names, int amount,
                                                            engine::Random random) {
    // A Fisher-Yates shuffle from the end: each step swaps a random entry among the first k into
    // place k - 1. A list of one or none is left as it is.
    for (int k = int(names.size()); k >= 2; --k) std::swap(names[random.Range(0, k)], names[k - 1]);
    if (amount < int(names.size())) names.resize(std::max(amount, 0));
    return names;
}

std::vector<std::string> ChefsCupManager::GetSpriteNames() {
    std::vector<std::string> names;
    for (const engine::ResourceFile& f :
         engine::Resources::Current().ListFolder(kPicturesFolder, {".svg", ".png", ".jpg", ".jpeg"})) {
        const std::size_t slash = f.path.find_last_of('/');
        names.push_back(slash == std::string::npos ? f.path : f.path.substr(slash + 1));
    }
    return names;
}

// ---- the tables ----

int ChefsCupManager::StartScore(int r, engine::Random& random) {
    // For r from 0 to 99, 30 percent start at 0, another 35 percent with 1 to 4, 15 percent with 5
    // to 7, and the last 20 percent with 8 to 29.
    if (r < 30) return 0;
    if (r < 35) return 1;
    if (r < 40) return 2;
    if (r < 55) return 3;
    if (r < 65) return 4;
    if (r < 70) return 5;
    if (r < 75) return 6;
    if (r < 80) return 7;
    return random.Range(8, 30);
}

int ChefsCupManager::DrawCount(long long minutes) {
    // One draw per seven whole minutes, counting an hour at most: 60 minutes or a whole night away
    // both give 8, and 20 minutes give 2 if that reaches kMinutesPerSimulation.
    if (minutes < kMinutesPerSimulation) return 0;
    return int(std::min(minutes, 60LL) / 7);
}

int ChefsCupManager::DrawPoints(int index, int r, engine::Random& random) {
    // index is the contestant's place in the current order, so the leaders gain fastest. The
    // average per draw is about 2.3 points for the first 20 places, 1.5 for the next 10 and 0.35
    // for the rest.
    if (index < 20) {
        if (r < 60) return 0;
        if (r < 70) return 2;
        if (r < 80) return 3;
        if (r < 90) return 5;
        if (r < 95) return random.Range(6, 15);
        return random.Range(15, 18);
    }
    if (index < 30) {
        if (r < 65) return 0;
        if (r < 85) return 3;
        if (r < 90) return 4;
        return random.Range(5, 10);
    }
    if (r < 90) return 0;
    if (r < 95) return 3;
    return 4;
}

bool ChefsCupManager::CrossedPopupBoundary(int before, int after) {
    // True when the player enters or leaves the top 3 or the top 10: 11 to 10 and 2 to 4 count, 8
    // to 5 does not.
    return (before <= 3) != (after <= 3) || (before <= 10) != (after <= 10);
}

// ---- ranking and scores ----

void ChefsCupManager::RankParticipants() {
    auto& list = GetContestants();
    // Being stable, the sort leaves equal scores in their earlier order: a player who only draws
    // level stays behind and needs one point more to pass.
    std::stable_sort(list.begin(), list.end(),
                     [](const Contestant& a, const Contestant& b) { return a.progress > b.progress; });
}

int ChefsCupManager::GetPlayerRank() const {
    const auto& list = GetContestants();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].isPlayer) return int(i) + 1;
    }
    return 0;
}

bool ChefsCupManager::ThereIsReward() const {
    const int rank = GetPlayerRank();
    return savedData && rank >= 1 && rank <= kRewardedRanks && !savedData->isRewardGiven;
}

void ChefsCupManager::AfterRanking(int before) {
    SetButton();
    SaveData();
    const int after = GetPlayerRank();
    if (currentEvent && CrossedPopupBoundary(before, after)) EventManager::DeleteSavedTimeForEvent(*currentEvent);
}

void ChefsCupManager::AddProgress(int amount) {
    Contestant* player = Player();
    if (!player) return;
    // Taken before the score changes, as AfterRanking compares it with the rank after the sort.
    const int before = GetPlayerRank();
    // The sum is made in 64 bits and capped at the largest int, so a huge score stays at the top
    // instead of wrapping to a negative one.
    player->progress = int(std::min<long long>(static_cast<long long>(player->progress) + amount,
                                               std::numeric_limits<int>::max()));
    RankParticipants();
    AfterRanking(before);
}

void ChefsCupManager::CalculateProgress() {
    // The calendar may have moved the end since the event was taken.
    if (EventManager* events = EventManager::instance(); events && !currentEventID.empty()) {
        SetEvent(events->GetActiveEventByID(currentEventID));
    }
    if (!savedData || savedData->isEventCompleted || !IsCurrentEventInActivePeriod()) return;
    const engine::DateTime now = TimeHelper::GetNow();
    const int before = GetPlayerRank();
    std::optional<engine::DateTime> last = engine::DateTime::ParseGameString(savedData->progressSaveDate);
    if (!last) {
        engine::Log::Warning("Zere'z Ozi " + savedData->eventID + ": last simulation date \"" +
                             savedData->progressSaveDate + "\" is unreadable; counting from now");
        savedData->progressSaveDate = now.ToGameString();
    } else if (now < *last) {
        // Saved under a clock that has come back: waiting for that date would hold
        // the contestants still; they count from now.
        engine::Log::Warning("Zere'z Ozi " + savedData->eventID + ": last simulation date " +
                             savedData->progressSaveDate + " is later than now; counting from now");
        savedData->progressSaveDate = now.ToGameString();
    } else {
        const int draws = DrawCount(TimeSpan::Between(*last, now).TotalMinutes());
        if (draws > 0) {
            auto& list = savedData->contestants;
            engine::Random& rng = Rng();
            // Places are those from before the draws: the list is sorted only after the loop, so a
            // contestant keeps one table for the whole batch and overtaking counts from the next
            // call.
            for (int i = 0; i < int(list.size()); ++i) {
                if (list[i].isPlayer) continue;
                long long sum = list[i].progress;
                for (int d = 0; d < draws; ++d) sum += DrawPoints(i, rng.Range(0, 100), rng);
                list[i].progress = int(std::min<long long>(sum, std::numeric_limits<int>::max()));
            }
            // Moved only when something was drawn. Calls too close together leave the date as it
            // is, so their minutes add up to a draw later. After a draw, left-over minutes are not
            // carried on.
            savedData->progressSaveDate = now.ToGameString();
        }
    }
    RankParticipants();
    AfterRanking(before);
}

void ChefsCupManager::SetLatestShownRank(int rank) {
    if (!savedData) return;
    // Here rank is the zero-based index the dialog passes, one less than GetPlayerRank gives.
    savedData->latestRank = rank;
    SaveData();
}

void ChefsCupManager::SetButton() {
    static engine::Handle<UIManager> ui;
    UIManager* hud = Util::TryFindInstance(ui);
    UIRadialCounter* button = hud ? hud->GetChefsCupButton() : nullptr;
    if (!button || !currentEvent) return;
    // The button keeps the schedule's event, which outlives this copy's changes.
    EventManager* events = EventManager::instance();
    TimedEvent* event = events ? events->GetActiveEventByID(currentEventID) : nullptr;
    hud->SetEventButton(button, 0, 0, false);
    button->SetEvent(event ? event : &*currentEvent);
    button->SetEndDate(currentEvent->endDate);
}

// ---- the end ----

bool ChefsCupManager::ClaimRewardOrContinue() {
    // Dropped before the early return below, so the result stops waiting even when there is
    // nothing to claim.
    SetUnresolvedEvent("");
    // Only an ended tournament has a result to claim.
    if (!savedData || IsCurrentEventInActivePeriod()) return false;
    savedData->isEventCompleted = true;
    const int rank = GetPlayerRank();
    // Clear below throws the list away and GetPlayerRank then gives 0; the dialog still names the
    // place from this.
    claimedRank_ = rank;
    Report("cc_over", rank);
    GameLog::Instance()->LogChefsCupOver(rank);
    bool paid = false;
    if (ThereIsReward()) {
        RewardManager* rewards = RewardManager::instance();
        const auto& table = currentEvent ? currentEvent->eventStepData : std::vector<EventStepData>{};
        // Rank 1 is paid from step 0, so rank 10 needs at least 10 steps listed; otherwise an
        // error is logged and nothing is paid.
        if (rank - 1 >= int(table.size())) {
            engine::Log::Error("Zere'z Ozi " + savedData->eventID + ": no reward listed for rank " +
                               std::to_string(rank));
        } else if (rewards) {
            RewardManager::Reward reward;
            for (const EventStepReward& r : table[rank - 1].rewards) AddTo(reward, r);
            reward.counterSpawnedCoin = false;
            reward.randomPositions = true;
            rewards->AddReward(reward);
            rewards->ShowAllRewardItems();
            savedData->isRewardGiven = true;
            paid = true;
        }
    }
    // The prize reaches the profile's file first, marked paid there; only then does the
    // tournament's file go. A kill in between finds the mark and pays nothing again.
    if (PlayerData* profile = PlayerData::instance(); profile && paid) {
        profile->SetPaidEventStep(savedData->eventID, 0);
        profile->SaveClaim();
    }
    Clear();
    // The next Zere'z Ozi can be admitted now, not after a level.
    if (EventManager* events = EventManager::instance()) {
        // Runs after Clear has taken the ended event off the list. LoadData then picks up the
        // tournament of whichever event is active now, if that one was joined.
        events->DetermineActiveEvents();
        LoadData();
    }
    return paid;
}

void ChefsCupManager::OnLevelStart() {
    // A finished tournament still in memory goes at the next level start; one in play is left
    // alone.
    if (!savedData || !savedData->isEventCompleted) return;
    Clear();
}

void ChefsCupManager::Clear() {
    if (!savedData) return;
    // The order matters: the file is named by savedData's id, so it goes before the reset, and
    // currentEventID is cleared only after the active event was looked up by it.
    DeleteSavedData(savedData->eventID);
    savedData.reset();
    if (EventManager* events = EventManager::instance()) {
        if (TimedEvent* e = events->GetActiveEventByID(currentEventID)) events->RemoveEventFromActiveEvents(*e);
    }
    currentEvent.reset();
    currentEventID.clear();
    if (UIManager* ui = UIManager::instance()) {
        // SetButton gave the button a pointer to the event, and both places it could point to have
        // been emptied by now.
        if (UIRadialCounter* button = ui->GetChefsCupButton()) button->SetEvent(nullptr);
        ui->DisableEventButton(ui->GetChefsCupButton());
    }
}

}  // namespace Qorbin
