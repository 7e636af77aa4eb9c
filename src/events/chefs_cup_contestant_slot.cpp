/*
 * Builds and updates the rows of a leaderboard. RegisterTemplates gives the scene two row
 * builders, which differ in object name, background picture and letter colour. A built row is
 * filled by Set, which ends in Reposition; that can also be called alone when just the rank
 * changes. LookFor decides what a rank shows, and SetRewards has to link a bubble before a press
 * on the gift can show anything.
 */
#include "events/chefs_cup_contestant_slot.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"
#include "engine/ui/rect_transform.h"
#include "events/chefs_cup_manager.h"
#include "events/speech_bubble_popup.h"
#include "services/singleton.h"
#include "ui/dialog_parts.h"
#include "ui/palette.h"
#include "ui/ui_element_animator.h"
#include "ui/ui_prefabs.h"

namespace Qorbin {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Scene;
using engine::Vec2;
namespace P = Palette;
using DialogParts::Picture;

constexpr float kGiftSize = 130;        // the gift at scale 0.12: a full-size control
// The gift scale that counts as full size; Reposition divides a look's giftScale by it.
constexpr float kGiftScaleBase = 0.12f;
constexpr float kMedalFontSize = 64;    // the number on a medal

constexpr auto Box = &RectTransform::CreateCentred;

// Makes a one-line text: with wrap off, autoSize shrinks a long string from `fontSize` down to 24
// at the least to fit the box.
engine::Text* Words(Scene& s, const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, float fontSize,
                    engine::Color color, engine::HAlign align) {
    auto* t = Box(s, name, parent, pos, size)->gameObject().AddBehaviour<engine::Text>();
    t->fontSize = fontSize;
    t->hAlign = align;
    t->vAlign = engine::VAlign::Middle;
    t->wrap = false;
    t->autoSize = true;
    t->minSize = 24;
    t->SetColor(color);
    return t;
}

std::string UIPicture(const std::string& name) { return std::string(ChefsCupContestantSlot::kUIFolder) + name; }

// Builds the row's objects and stores them in the slot's handles. Later updates go through those
// handles, not through object names.
GameObject* BuildRow(Scene& s, GameObject* parent, bool player) {
    using Slot = ChefsCupContestantSlot;
    RectTransform* root = Box(s, player ? "PlayerSlot" : "ContestantSlot", parent, {0, 0}, {Slot::kRowWidth, Slot::kRowHeight});
    auto* back = root->gameObject().AddBehaviour<engine::Image>();
    back->SetSprite(UIPicture(player ? "player row" : "contestant row"));
    back->raycastTarget = false;
    auto* slot = root->gameObject().AddBehaviour<Slot>();
    GameObject* row = &root->gameObject();
    const engine::Color letter = player ? P::kCupPlayerLetter : P::kCupRowLetter;

    slot->rankHolder = Picture(s, "rankHolder", row, {-370, 0}, {116, 116}, UIPicture("golden ranking placeholder"));
    slot->rankText = Words(s, "rankText", row, {-370, 2}, {104, 90}, 150, letter, engine::HAlign::Center);
    slot->profilePic = Picture(s, "profilePic", row, {-238, 0}, {124, 124}, UIPicture("profile placeholder"));
    slot->nameText = Words(s, "nameText", row, {5, 0}, {340, 80}, 42, letter, engine::HAlign::Left);
    slot->scoreText = Words(s, "scoreText", row, {240, 0}, {100, 80}, 50, letter, engine::HAlign::Right);

    // The gift: a button whose press shows the rank's rewards; the bubble points at its top.
    RectTransform* giftRt = Box(s, "rewardBox", row, {367, 0}, {kGiftSize, kGiftSize});
    auto* gift = giftRt->gameObject().AddBehaviour<engine::Image>();
    gift->SetSprite(UIPicture("rank 4 giftbox closed"));
    gift->preserveAspect = true;
    auto* button = giftRt->gameObject().AddBehaviour<engine::Button>();
    giftRt->gameObject().AddBehaviour<UIElementAnimator>();
    slot->rewardBox = gift;
    // A child of the gift, so it moves and scales with it: 130 * 0.42 puts it 54.6 units from the
    // gift's centre at scale 1.
    slot->boxTopPos = &Box(s, "boxTopPos", &giftRt->gameObject(), {0, kGiftSize * 0.42f}, {10, 10})->gameObject();
    // The listener holds a handle instead of the raw pointer, so a press after the slot is gone
    // does nothing.
    engine::Handle<Slot> self(slot);
    button->onClick.AddListener([self] {
        if (Slot* sl = self.Get()) sl->ShowRewards();
    });
    return row;
}

}  // namespace

// Depends on the rank alone. Ranks below 1 or past kRewardedRanks get neither medal nor gift, just
// the number.
ChefsCupContestantSlot::RankLook ChefsCupContestantSlot::LookFor(int rank) {
    RankLook look;
    static const char* const kMedals[] = {"golden ranking placeholder", "silver ranking placeholder",
                                          "bronze ranking placeholder"};
    if (rank >= 1 && rank <= 3) {
        look.medalShown = true;
        // Ranks count from 1 and the array from 0: rank 2 takes kMedals[1], the silver one, and
        // "rank 2 giftbox closed 1".
        look.medal = kMedals[rank - 1];
        look.giftShown = true;
        look.gift = "rank " + std::to_string(rank) + " giftbox closed 1";
        look.giftScale = 0.15f;
        look.rankFontSize = kMedalFontSize;
        return look;
    }
    if (rank >= 4 && rank <= ChefsCupManager::kRewardedRanks) {
        look.giftShown = true;
        look.gift = "rank 4 giftbox closed";
    }
    look.giftScale = 0.12f;
    // Larger than the number's 104 x 90 box on purpose: autoSize brings it down, so "4" can stay
    // bigger than "10".
    look.rankFontSize = 150;
    return look;
}

// Fills a row for one contestant. `player` is only stored; the row's background and letter colour
// were already chosen by its template.
void ChefsCupContestantSlot::Set(const std::string& name, int newRank, int score, const std::string& profilePicName,
                                 bool player) {
    contestantName = name;
    isPlayer = player;
    if (engine::Text* t = nameText.Get()) t->SetText(name);
    if (engine::Text* t = scoreText.Get()) t->SetText(std::to_string(score));
    if (engine::Image* pic = profilePic.Get()) {
        const std::string path = ChefsCupManager::GetProfilePicture(profilePicName);
        // Checked first, so an unknown picture name falls back to the placeholder and is logged
        // instead of being set as the sprite.
        if (engine::Resources::Current().Exists(path)) {
            pic->SetSprite(path);
        } else {
            Util::LogOnce("ChefsCupContestantSlot: no profile picture \"" + path + "\"; a placeholder shows");
            pic->SetSprite(UIPicture("profile placeholder"));
        }
    }
    // Stores the rank and sets the number, medal and gift, so Set and a later climb share one
    // path.
    Reposition(newRank);
}

// Each part is updated only if its handle still resolves. Name, score and profile picture stay as
// they are.
void ChefsCupContestantSlot::Reposition(int newRank) {
    rank = newRank;
    const RankLook look = LookFor(newRank);
    if (engine::Text* t = rankText.Get()) {
        t->SetText(std::to_string(newRank));
        t->fontSize = look.rankFontSize;
    }
    if (engine::Image* medal = rankHolder.Get()) {
        // Switched both ways, because a row may enter or leave the top three. The number is a
        // sibling of the medal, so it stays visible when the medal is hidden.
        medal->gameObject().SetActive(look.medalShown);
        if (look.medalShown) medal->SetSprite(UIPicture(look.medal));
    }
    if (engine::Image* gift = rewardBox.Get()) {
        gift->gameObject().SetActive(look.giftShown);
        // 0.12 / 0.12 gives 1 for the common gift, and 0.15 / 0.12 gives 1.25 for the top three,
        // so the 130 unit gift shows at 162.5.
        const float scale = look.giftScale / kGiftScaleBase;
        gift->transform().SetLocalScale({scale, scale, 1});
        if (look.giftShown) gift->SetSprite(UIPicture(look.gift));
    }
}

// Null unlinks the row, after which presses on its gift do nothing.
void ChefsCupContestantSlot::SetRewards(SpeechBubble_Popup* popup) {
    bubble = popup;
    if (!popup) return;
    // The bubble points at the whole gift, from its side.
    if (engine::Image* gift = rewardBox.Get()) popup->AddToPackPosList(&gift->gameObject());
    if (engine::Image* gift = rewardBox.Get()) popup->AddToRewardButtons(gift->gameObject().GetBehaviour<engine::Button>());
}

void ChefsCupContestantSlot::ShowRewards() {
    SpeechBubble_Popup* popup = bubble.Get();
    // No bubble was linked, or it has been destroyed since.
    if (!popup) return;
    // The bubble opens beside the gift (the dialog's bubble hovers), clear of the rows above.
    popup->ShowPack(rank - 1);
}

// Has to run on a scene before rows are created there from these template names.
void ChefsCupContestantSlot::RegisterTemplates(Scene& scene) {
    scene.RegisterTemplate(std::string(UIPrefabs::chefsCupContestantSlot),
                           [](Scene& s, GameObject* parent) { return BuildRow(s, parent, false); });
    scene.RegisterTemplate(std::string(UIPrefabs::chefsCupPlayerSlot),
                           [](Scene& s, GameObject* parent) { return BuildRow(s, parent, true); });
}

}  // namespace Qorbin
