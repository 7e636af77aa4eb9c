/*
 * Shows a card that explains a found word and lets the letter wheel rest meanwhile. Update turns a
 * tap on the board into a tile and then a word for Open, which looks the word up, fills the texts
 * and has Layout size the panel before it scales in. Close shrinks the panel and hides the view
 * when the shrink ends. open_ tells these steps whether the card is up, and heldWheel_ records
 * that this card switched the wheel off, so Close leaves a wheel held by something else alone.
 */
#include "puzzle/definition_card.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/touch_area.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_tweens.h"
#include "profile/sound_manager.h"
#include "puzzle/game_manager.h"
#include "puzzle/letter_ball.h"
#include "puzzle/puzzle_manager.h"
#include "puzzle/tile.h"
#include "services/singleton.h"
#include "ui/ui_manager.h"

namespace Qorbin {

namespace {

// ASCII letters only; other bytes pass through unchanged, so multi-byte UTF-8 characters stay
// whole.
std::string Upper(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    }
    return s;
}

// Gives Open one spelling to look up and remember: "BAKED" and "Baked" both become "baked".
std::string Lower(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return s;
}

// A meanings text never holds '<', but a stray one would start a rich tag.
std::string Plain(const std::string& s) {
    // Replaces instead of deleting, so the text stays readable: "a <b>" becomes "a (b)".
    std::string out = s;
    std::replace(out.begin(), out.end(), '<', '(');
    std::replace(out.begin(), out.end(), '>', ')');
    return out;
}

std::string HexOf(engine::Color c) {
    // Exactly '#', six hex digits and the terminating zero; the clamp below keeps each channel to
    // two digits.
    char buf[8];
    // Adding 0.5 rounds to the nearest step: 0.5 gives 128, printed as 80.
    auto channel = [](float v) { return int(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b));
    return buf;
}

bool WheelReady() {
    PuzzleManager* wheel = PuzzleManager::instance();
    // all_of is true for an empty list, so a wheel without letters has to be ruled out first.
    if (!wheel || wheel->letters.empty()) return false;
    return std::all_of(wheel->letters.begin(), wheel->letters.end(), [](const LetterBall* b) { return b->ready; });
}

void SetWheel(bool active) {
    if (PuzzleManager* wheel = PuzzleManager::instance()) wheel->SetActiveLetterBalls(active);
}

}  // namespace

DefinitionCard* DefinitionCard::instance() { return Util::TryFindInstance(inst_); }

// The card that wakes last becomes the instance. The listener holds a handle instead of a bare
// pointer, and its id is kept so that OnDestroy can remove it.
void DefinitionCard::Awake() {
    inst_ = this;
    engine::Handle<DefinitionCard> self(this);
    // A level that ends leaves no card over its success sequence.
    levelCompleteListener_ = GameManager::OnLevelComplete.Add([self] {
        DefinitionCard* card = self.Get();
        if (!card || !card->open_) return;
        // Must come before Close, which would otherwise switch the wheel on again when its
        // conditions hold.
        card->heldWheel_ = false;  // the level's end decides about the wheel
        card->Close();
    });
}

void DefinitionCard::OnDestroy() {
    GameManager::OnLevelComplete.Remove(levelCompleteListener_);
    // Another card may have registered since, and its entry must survive this one's end.
    if (inst_.Get() == this) inst_.Reset();
}

WordDefinitions& DefinitionCard::definitions() {
    // Built on the first call with the resourcePath of that moment; changing the path afterwards
    // has no effect.
    if (!definitions_) definitions_.emplace(resourcePath);
    return *definitions_;
}

// Collects the tile's found words without repeats, in the order GetWords gives them, and steps to
// the one after `previous`. With BAKE and CAKE found, BAKE leads to CAKE and CAKE wraps round to
// BAKE; an unknown or empty `previous` gives BAKE.
std::string DefinitionCard::FoundWordAt(const Tile& tile, const std::string& previous) {
    GameManager* gm = GameManager::TryInstance();
    if (!gm) return "";
    std::vector<std::string> found;
    for (const Word* w : tile.GetWords()) {
        if (!w || std::find(found.begin(), found.end(), w->word) != found.end()) continue;
        if (std::find(gm->foundWords.begin(), gm->foundWords.end(), w->word) != gm->foundWords.end()) {
            found.push_back(w->word);
        }
    }
    if (found.empty()) return "";
    auto at = std::find(found.begin(), found.end(), previous);
    if (at == found.end()) return found.front();
    // With a single found word the step reaches the end and wraps to the same word, so repeated
    // taps keep showing it.
    return *(++at == found.end() ? found.begin() : at);
}

bool DefinitionCard::BoardTapAllowed(engine::Vec2 screen) const {
    GameManager* gm = GameManager::TryInstance();
    if (!gm || !gm->isInGame || gm->tilesClickable || gm->GetCurrentPuzzleWordCount() == 0) return false;
    if (UIManager* ui = UIManager::instance(); !ui || ui->clickBlockActive || ui->BonusWordPopupOpen()) return false;
    if (!WheelReady()) return false;
    return engine::UiQuery::Raycast(scene(), screen) == nullptr;
}

void DefinitionCard::Update() {
    // While the card is up, board taps are ignored here, so a tap meant for the card can't also
    // pick a tile.
    if (open_) return;
    engine::Input& input = engine::Input::Get();
    if (!input.GetMouseButtonDown(0)) return;
    const engine::Vec2 screen = input.mousePosition();
    engine::Camera* cam = engine::Camera::main();
    if (!cam || !BoardTapAllowed(screen)) return;
    const engine::Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    engine::TouchArea* area = engine::TouchAreas::OverlapPoint(scene(), {world.x, world.y});
    Tile* tile = area ? area->gameObject().GetBehaviour<Tile>() : nullptr;
    if (!tile) return;
    // The last word counts only if the same tile is tapped again; another tile starts from its
    // first found word.
    const std::string word = FoundWordAt(*tile, lastTile_.Get() == tile ? lastTileWord_ : std::string());
    if (word.empty()) return;
    lastTile_ = tile;
    lastTileWord_ = word;
    Open(word);
}

std::string DefinitionCard::BodyText(const WordDefinition& d) const {
    std::string out;
    const std::string heading = HexOf(partOfSpeechColor);
    for (const WordSense& sense : d.entries) {
        // The previous entry already ends in a line break, so this second one leaves a blank line
        // between parts of speech.
        if (!out.empty()) out += "\n";
        out += "<color=" + heading + ">" + sense.partOfSpeech + "</color>\n";
        int n = 0;
        // A lone meaning gets no number; counting starts at 1 again for each part of speech.
        const bool numbered = sense.meanings.size() > 1;
        for (const WordMeaning& m : sense.meanings) {
            out += (numbered ? std::to_string(++n) + ". " : std::string()) + Plain(m.text) + "\n";
            if (!m.example.empty()) out += "<size=90%>\"" + Plain(m.example) + "\"</size>\n";
        }
    }
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

void DefinitionCard::Open(const std::string& word) {
    // Replaces the content even while the card is open. Without an entry shown_ is empty, and the
    // title falls back to the word asked for.
    shownWord_ = Lower(word);
    shown_ = definitions().Lookup(shownWord_);
    if (engine::Text* t = title.Get()) t->SetText(Upper(shown_ ? shown_->headword : shownWord_));
    if (engine::Text* t = formOf.Get()) {
        t->SetText(shown_ && shown_->headword != shown_->word
                       ? Upper(shown_->word) + " is a form of " + shown_->headword
                       : std::string());
    }
    if (engine::Text* t = body.Get()) {
        t->SetText(shown_ ? BodyText(*shown_) : noEntryText);
        t->hAlign = shown_ ? engine::HAlign::Left : engine::HAlign::Center;
    }
    if (SoundManager* sound = SoundManager::instance()) sound->PlayButtonClick();

    // The wheel rests while the card is up (the dimming is interface, the balls are not);
    // held already (the bonus-word popup holds it), it is left to its holder.
    if (!open_ && WheelReady()) {
        heldWheel_ = true;
        SetWheel(false);
    }
    engine::GameObject* v = view.Get();
    if (!v) return;
    // A card that is already up only changes its text and height; the scale-in and the fade are
    // for a fresh opening.
    const bool wasOpen = open_;
    open_ = true;
    v->SetActive(true);
    Layout();
    engine::GameObject* p = panel.Get();
    if (wasOpen || !p) return;
    // A shrink left over from Close may still be running and would fight the new scale over the
    // same panel.
    engine::Tweens::KillTweensOf(p);
    p->transform().SetLocalScale(0.0f);
    engine::Tweens::Scale(p, 1.0f, 0.25f).SetEase(engine::Ease::OutBack).SetTarget(p);
    if (engine::Image* dim = backdrop.Get()) {
        dim->SetColor(dim->color().WithAlpha(0));
        engine::UiTweens::Fade(dim, backdropAlpha, 0.2f).SetTarget(&dim->gameObject());
    }
}

// Measures the body at full font size, then fits the panel around it. With a form line, top is 170
// + 70 = 240 and chrome 240 + 70 = 310; a text 290 high needs 300, so the panel becomes 610 and
// the body 300. On a screen 1920 high the panel stops at 1600, leaving the body 1290.
void DefinitionCard::Layout() {
    engine::Text* t = body.Get();
    engine::GameObject* p = panel.Get();
    auto* panelRect = p ? p->GetBehaviour<engine::RectTransform>() : nullptr;
    auto* bodyRect = t ? t->gameObject().GetBehaviour<engine::RectTransform>() : nullptr;
    engine::GameObject* v = view.Get();
    auto* screenRect = v ? v->GetBehaviour<engine::RectTransform>() : nullptr;
    if (!t || !panelRect || !bodyRect || !screenRect) return;
    // The card takes the height its meanings need, up to the screen's less the margins;
    // past that the text shrinks (autoSize) so nothing is cut.
    const engine::Text* form = formOf.Get();
    const float top = bodyTop + (form && !form->text().empty() ? formLineHeight : 0);
    const float chrome = top + bodyBottom;
    const float maxPanel = std::max(panelMinHeight, screenRect->rect().height - 2 * screenMargin);
    t->fontSize = bodyFontSize;
    t->autoSize = false;
    // Temporary height, so that the measurement isn't taken in the box left by the previous word;
    // the final height is set below.
    bodyRect->SetSizeDelta({bodyRect->sizeDelta().x, 4000});
    const float needed = t->preferredSize().y + 10;
    const float panelHeight = std::clamp(needed + chrome, panelMinHeight, maxPanel);
    panelRect->SetSizeDelta({panelRect->sizeDelta().x, panelHeight});
    bodyRect->SetSizeDelta({bodyRect->sizeDelta().x, panelHeight - chrome});
    bodyRect->SetAnchoredPosition({bodyRect->anchoredPosition().x, -top});
    // Switched on only after measuring. With maxSize at the normal font size, text can shrink into
    // a capped panel but never grows to fill a roomy one.
    t->autoSize = true;
    t->maxSize = bodyFontSize;
}

void DefinitionCard::Close() {
    if (!open_) return;
    // Cleared before hide can run, because hide leaves the view active while open_ is set.
    open_ = false;
    shown_.reset();
    shownWord_.clear();
    if (heldWheel_) {
        heldWheel_ = false;
        GameManager* gm = GameManager::TryInstance();
        UIManager* ui = UIManager::instance();
        // The game may have moved on while the card was up, so the wheel returns only to a level
        // still in play, with words on the board, tiles not clickable and no bonus-word popup.
        if (gm && gm->isInGame && gm->GetCurrentPuzzleWordCount() > 0 && !gm->tilesClickable &&
            !(ui && ui->BonusWordPopupOpen())) {
            SetWheel(true);
        }
    }
    engine::GameObject* v = view.Get();
    engine::GameObject* p = panel.Get();
    if (!v) return;
    // The shrink ends 0.18 s later, when the view or this card may be gone, so the callback holds
    // handles and checks them.
    engine::Handle<engine::GameObject> object(v);
    engine::Handle<DefinitionCard> self(this);
    auto hide = [object, self] {
        DefinitionCard* card = self.Get();
        if (card && card->open_) return;  // opened again meanwhile
        if (engine::GameObject* o = object.Get()) o->SetActive(false);
    };
    // Without a panel there is no shrink to wait for, so the view is hidden at once.
    if (!p) {
        hide();
        return;
    }
    engine::Tweens::KillTweensOf(p);
    engine::Tweens::Scale(p, 0.0f, 0.18f).SetTarget(p).OnComplete(hide);
    if (engine::Image* dim = backdrop.Get()) engine::UiTweens::Fade(dim, 0, 0.18f).SetTarget(&dim->gameObject());
}

}  // namespace Qorbin
