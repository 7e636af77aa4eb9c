#include "tutorial/tutorial_step.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "boosters/booster_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "profile/player_data.h"
#include "puzzle/game_manager.h"
#include "puzzle/letter_ball.h"
#include "puzzle/puzzle_manager.h"
#include "puzzle/tile.h"
#include "ui/palette.h"
#include "ui/ui_element_animator.h"

namespace Qorbin {

namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;

void Letters(bool active) {
    if (PuzzleManager* wheel = PuzzleManager::instance()) wheel->SetActiveLetterBalls(active);
}

// Canvas units per screen pixel under `object` (the HUD's scale).
float UnitsPerPixel(const GameObject& object) {
    const float s = object.transform().lossyScale().x;
    return s > 0 ? 1 / s : 1;
}

Vec3 ScreenOf(const engine::Transform& world) {
    Vec3 p = world.position();
    if (engine::Camera* cam = engine::Camera::main()) p = cam->WorldToScreenPoint(p);
    return {p.x, p.y, 0};
}

// A tile's square on screen, px.
Rect TileRect(const Tile& tile) {
    const Vec3 c = ScreenOf(tile.transform());
    const Vec3 edge = [&] {
        Vec3 p = tile.transform().position() + Vec3{Tile::kSize / 2 * tile.transform().lossyScale().x, 0, 0};
        if (engine::Camera* cam = engine::Camera::main()) p = cam->WorldToScreenPoint(p);
        return p;
    }();
    const float half = std::max(1.0f, edge.x - c.x);
    return {c.x - half, c.y - half, half * 2, half * 2};
}

// "#RRGGBB" for a rich-text colour tag.
std::string HexOf(engine::Color c) {
    static const char* digits = "0123456789ABCDEF";
    std::string out = "#";
    for (float v : {c.r, c.g, c.b}) {
        const int n = std::clamp(int(v * 255 + 0.5f), 0, 255);
        out += digits[n / 16];
        out += digits[n % 16];
    }
    return out;
}

Rect Grow(Rect r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

Rect Bounds(const std::vector<Rect>& rects) {
    Rect out = rects.front();
    for (const Rect& r : rects) {
        const float x0 = std::min(out.x, r.x), y0 = std::min(out.y, r.y);
        const float x1 = std::max(out.xMax(), r.xMax()), y1 = std::max(out.yMax(), r.yMax());
        out = {x0, y0, x1 - x0, y1 - y0};
    }
    return out;
}

// The wheel's balls on screen, with room around them.
std::optional<Rect> WheelRect() {
    PuzzleManager* wheel = PuzzleManager::instance();
    if (!wheel || wheel->letters.empty()) return std::nullopt;
    std::vector<Rect> balls;
    for (LetterBall* ball : wheel->letters) {
        const Vec3 p = ScreenOf(ball->transform());
        balls.push_back({p.x, p.y, 0, 0});
    }
    Rect r = Bounds(balls);
    const float reach = std::max({r.width, r.height, 200.0f});
    // A band across the screen: the wheel and its plate.
    r = Grow(r, reach * 0.42f);
    return Rect{-1e5f, r.y, 2e5f, r.height};
}

}  // namespace

// ---- the base ----

void TutorialStep::Configure(const TutorialManager::StepData& data) {
    if (engine::Text* text = toastMessage.Get()) text->SetText(data.text);
}

void TutorialStep::Initialize(TutorialManager::Tutorial* tutorial) {
    myTutorial = tutorial;
    manager_ = tutorial ? tutorial->manager : nullptr;
}

void TutorialStep::CompleteStep() {
    if (completed_) return;
    completed_ = true;
    if (TutorialAlive()) {
        myTutorial->SaveCurrentTutorailState();
        myTutorial->NextStep();
    }
    scene().Destroy(&gameObject());
}

void TutorialStep::OnDestroy() {
    if (TutorialManager* m = manager_.Get(); m && m->currentStep.Get() == this) m->currentStep.Reset();
}

void TutorialStep::DimAround(const std::vector<Rect>& holes) {
    GameObject* holder = dim.Get();
    auto* rect = gameObject().GetBehaviour<engine::RectTransform>();
    if (!holder || !rect) return;
    for (std::size_t i = 0; i < holder->childCount(); ++i) scene().Destroy(holder->child(i));
    const Rect screen = rect->GetScreenRect();
    if (screen.width <= 0 || screen.height <= 0) return;
    // The screen cut along every hole edge; each cell outside the holes is dimmed.
    std::vector<float> xs{screen.x, screen.xMax()}, ys{screen.y, screen.yMax()};
    for (Rect h : holes) {
        // Whole pixels, so neighbouring pieces neither overlap nor leave a seam.
        h = {std::round(h.x), std::round(h.y), std::round(h.width), std::round(h.height)};
        xs.insert(xs.end(), {std::clamp(h.x, screen.x, screen.xMax()), std::clamp(h.xMax(), screen.x, screen.xMax())});
        ys.insert(ys.end(), {std::clamp(h.y, screen.y, screen.yMax()), std::clamp(h.yMax(), screen.y, screen.yMax())});
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    auto inHole = [&](std::size_t i, std::size_t j) {
        const Vec2 c{(xs[i] + xs[i + 1]) / 2, (ys[j] + ys[j + 1]) / 2};
        return std::any_of(holes.begin(), holes.end(), [&](const Rect& h) { return h.Contains(c); });
    };
    // A hair more at the right: edges land on whole pixels, so neighbours in a row meet
    // without a seam of the rounding (nor a doubled line).
    const float hair = 0.02f * UnitsPerPixel(*holder);
    int n = 0;
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            if (inHole(i, j)) continue;
            // One piece for the whole run of dimmed cells in this row.
            std::size_t end = i + 1;
            while (end + 1 < xs.size() && !inHole(end, j)) ++end;
            auto* piece = engine::RectTransform::Create(scene(), "dimPiece" + std::to_string(n++), holder);
            piece->SetAnchors({(xs[i] - screen.x) / screen.width, (ys[j] - screen.y) / screen.height},
                              {(xs[end] - screen.x) / screen.width, (ys[j + 1] - screen.y) / screen.height});
            piece->SetSizeDelta({2 * hair, 0});
            piece->SetAnchoredPosition({hair, 0});
            auto* image = piece->gameObject().AddBehaviour<engine::Image>();
            image->SetSprite("Sprites/UI/blocker");
            image->SetColor(Palette::kTutorialDim);
            i = end - 1;
        }
    }
}

// ---- the forced word ----

std::string ForceDraw_Step::ForcedWordOf(const std::string& authored) {
    if (!authored.empty()) return ToUpperAscii(authored);
    GameManager* game = GameManager::TryInstance();
    return game ? ToUpperAscii(game->charList) : std::string();
}

bool ForceDraw_Step::IsAnAnswer(const std::string& word) {
    GameManager* game = GameManager::TryInstance();
    return game && !word.empty() && !game->GetWordTiles(word).empty();
}

void ForceDraw_Step::Configure(const TutorialManager::StepData& data) {
    TutorialStep::Configure(data);
    authoredWord = data.word;
    wordToDraw = ForcedWordOf(authoredWord);
}

void ForceDraw_Step::Initialize(TutorialManager::Tutorial* tutorial) {
    TutorialStep::Initialize(tutorial);
    engine::Handle<ForceDraw_Step> self(this);
    if (PuzzleManager* wheel = PuzzleManager::instance()) {
        wheel_ = wheel;
        // The hand stops while the player traces and starts over when the finger lifts.
        drawEndId_ = wheel->onDrawEnd.Add([self] {
            if (ForceDraw_Step* s = self.Get(); s && !s->completed_) s->StartHandAnim();
        });
        drawStartId_ = wheel->onDrawStart.Add([self] {
            if (ForceDraw_Step* s = self.Get()) s->EndHandAnim();
        });
        // A shuffle moves the balls: the hand waits and then traces their new places.
        shuffleStartId_ = wheel->onShuffleStart.Add([self] {
            if (ForceDraw_Step* s = self.Get()) s->EndHandAnim();
        });
        engine::Handle<PuzzleManager> wheelHandle(wheel);
        shuffleEndId_ = wheel->onShuffleEnd.Add([self, wheelHandle] {
            ForceDraw_Step* s = self.Get();
            PuzzleManager* w = wheelHandle.Get();
            if (s && !s->completed_ && (!w || w->currentlyUsedLetterBalls.empty())) s->StartHandAnim();
        });
    }
    GameManager* game = GameManager::TryInstance();
    if (game) game->SetBlockFeedback(true);
    StartHandAnim();
    std::vector<Tile*> tiles = game ? game->GetWordTiles(wordToDraw) : std::vector<Tile*>{};
    HighlightTiles(tiles);
    std::vector<Rect> holes;
    if (std::optional<Rect> wheel = WheelRect()) holes.push_back(*wheel);
    if (!tiles.empty()) {
        std::vector<Rect> rects;
        for (Tile* t : tiles) rects.push_back(TileRect(*t));
        holes.push_back(Grow(Bounds(rects), 14));
    }
    DimAround(holes);
    PlaceCard(game, holes);
    if (game) {
        correctWordId_ = game->onCorrectWord.Add([self] {
            if (ForceDraw_Step* s = self.Get()) s->CompleteStep();
        });
    }
}

void ForceDraw_Step::PlaceCard(GameManager* game, const std::vector<Rect>& holes) {
    GameObject* card = toastMessageHolder.Get();
    auto* rt = card ? card->GetBehaviour<engine::RectTransform>() : nullptr;
    auto* root = gameObject().GetBehaviour<engine::RectTransform>();
    if (!rt || !root || !game || game->tiles.empty() || holes.empty()) return;
    // The card goes where the dimming leaves the most room: above the board or
    // between the board and the wheel (on a tablet the board reaches the top).
    const Rect screen = root->GetScreenRect();
    std::vector<Rect> tiles;
    for (Tile* t : game->tiles) tiles.push_back(TileRect(*t));
    const Rect board = Bounds(tiles);
    const float wheelTop = holes.front().yMax();
    const float above = screen.yMax() - board.yMax(), between = board.y - wheelTop;
    const float units = UnitsPerPixel(gameObject());
    const float room = std::max(above, between) * units - 40;
    const engine::Vec2 size = rt->sizeDelta();
    const float height = std::clamp(room, 200.0f, size.y);
    rt->SetSizeDelta({size.x, height});
    const float centreY = above >= between ? (screen.yMax() + board.yMax()) / 2 : (board.y + wheelTop) / 2;
    card->transform().SetPosition({screen.center().x, centreY, 0});
}

void ForceDraw_Step::StartHandAnim() {
    EndHandAnim();
    wordToDraw = ForcedWordOf(authoredWord);
    toastMessage_text = "Swipe the word  \n<color=" + HexOf(Palette::kTutorialWord) + "><size=100>" + wordToDraw;
    if (engine::Text* text = toastMessage.Get()) text->SetText(toastMessage_text);
    // The hand is the step's own last child: over its dimming and under whatever opens
    // over the step later (the settings menu, a popup).
    GameObject* parent = &gameObject();
    if (!scene().HasTemplate(handAnimateImage)) return;
    std::vector<Vec3> path;
    if (PuzzleManager* wheel = PuzzleManager::instance()) {
        for (char letter : wordToDraw) {
            for (LetterBall* ball : wheel->letters) {
                if (ToUpperAscii(ball->letter) == std::string(1, letter)) {
                    path.push_back(ScreenOf(ball->transform()));
                    break;
                }
            }
        }
    }
    if (path.empty()) return;
    GameObject* hand = scene().Instantiate(handAnimateImage, parent);
    if (!hand) return;
    hand->SetAsLastSibling();
    img = hand;
    auto* trail = hand->GetBehaviour<TutorialHandTrail>();
    if (trail) trail->on = false;
    hand->SetActive(false);
    const float px = 1 / UnitsPerPixel(*parent);
    hand->transform().SetPosition(path.front() + offset * px);
    const Vec3 scale = hand->transform().localScale();
    engine::Handle<GameObject> handHandle(hand);
    engine::Handle<TutorialHandTrail> trailHandle(trail);
    engine::Handle<ForceDraw_Step> self(this);
    sequence = engine::Tweens::NewSequence();
    sequence.SetTarget(hand);
    sequence.AppendInterval(0.2f);
    sequence.Append(engine::Tweens::Move(hand, path.front(), 0.4f).OnStart([handHandle, trailHandle] {
        if (GameObject* h = handHandle.Get()) h->SetActive(true);
        if (TutorialHandTrail* t = trailHandle.Get()) t->on = false;
    }));
    sequence.Append(engine::Tweens::Scale(hand, scale * 0.8f, 0.06f).OnComplete([trailHandle] {
        if (TutorialHandTrail* t = trailHandle.Get()) t->on = true;
    }));
    sequence.AppendInterval(0.2f);
    for (std::size_t i = 1; i < path.size(); ++i) sequence.Append(engine::Tweens::Move(hand, path[i], 0.7f));
    sequence.OnComplete([self, handHandle] {
        if (GameObject* h = handHandle.Get()) h->scene().Destroy(h);
        if (ForceDraw_Step* s = self.Get(); s && !s->completed_) s->StartHandAnim();
    });
}

void ForceDraw_Step::EndHandAnim() {
    sequence.Kill();
    if (GameObject* hand = img.Get()) scene().Destroy(hand);
    img.Reset();
}

void ForceDraw_Step::HighlightTiles(const std::vector<Tile*>& tiles) {
    if (!scene().HasTemplate(highlightMask)) return;
    const float units = UnitsPerPixel(gameObject());
    for (Tile* tile : tiles) {
        GameObject* frame = scene().Instantiate(highlightMask, &gameObject());
        if (!frame) continue;
        maskList.emplace_back(frame);
        const Rect r = TileRect(*tile);
        frame->transform().SetPosition({r.center().x, r.center().y, 0});
        if (auto* rt = frame->GetBehaviour<engine::RectTransform>()) {
            rt->SetSizeDelta({(r.width * 1.12f) * units, (r.height * 1.12f) * units});
        }
    }
}

void ForceDraw_Step::DestroyMasks() {
    for (const auto& m : maskList) {
        if (GameObject* o = m.Get()) scene().Destroy(o);
    }
    maskList.clear();
}

void ForceDraw_Step::CompleteStep() {
    if (completed_) return;
    completed_ = true;
    Unsubscribe();
    Letters(false);
    EndHandAnim();
    if (TutorialAlive()) myTutorial->SaveCurrentTutorailState();
    // The praise stays off and the letters wait while the word's letters land.
    const std::string id = myTutorial ? myTutorial->id : std::string();
    engine::Handle<TutorialManager> owner = manager_;
    engine::Tweens::DelayedCall(2.0f, [id, owner] {
        if (GameManager* game = GameManager::TryInstance()) game->SetBlockFeedback(false);
        Letters(true);
        // Looked up again: the tutorials may have been read anew meanwhile.
        if (TutorialManager* m = owner.Get()) {
            if (TutorialManager::Tutorial* t = m->Find(id)) t->NextStep();
        }
    }, true);
    DestroyMasks();
    scene().Destroy(&gameObject());
}

void ForceDraw_Step::Unsubscribe() {
    if (PuzzleManager* wheel = wheel_.Get()) {
        wheel->onDrawEnd.Remove(drawEndId_);
        wheel->onDrawStart.Remove(drawStartId_);
        wheel->onShuffleStart.Remove(shuffleStartId_);
        wheel->onShuffleEnd.Remove(shuffleEndId_);
    }
    if (GameManager* game = GameManager::TryInstance()) game->onCorrectWord.Remove(correctWordId_);
    drawEndId_ = drawStartId_ = correctWordId_ = shuffleStartId_ = shuffleEndId_ = 0;
}

void ForceDraw_Step::OnDestroy() {
    Unsubscribe();
    sequence.Kill();
    if (GameObject* hand = img.Get()) scene().Destroy(hand);
    TutorialStep::OnDestroy();
}

// ---- the forced button ----

void ForceButton_Step::Configure(const TutorialManager::StepData& data) {
    TutorialStep::Configure(data);
    buttonType = ButtonType(std::clamp(data.buttonType, 0, 4));
    buttonInitialized = data.buttonInitialized;
    slideIn = data.slideIn;
    give = data.give;
}

void ForceButton_Step::Initialize(TutorialManager::Tutorial* tutorial) {
    TutorialStep::Initialize(tutorial);
    Letters(false);
    DimAround({});
}

void ForceButton_Step::GiveBoosters(engine::Button& button) {
    using Kind = BoosterCounter::BoosterType;
    PlayerData* profile = PlayerData::instance();
    if (give <= 0 || !profile) return;
    Kind kind;
    switch (buttonType) {
        case ButtonType::Hint: kind = Kind::Hint; break;
        case ButtonType::TargettedHint: kind = Kind::TargettedHint; break;
        case ButtonType::CreamWhist: kind = Kind::Rocket; break;
        case ButtonType::TastyLetter: kind = Kind::SpellingBee; break;
        default: return;
    }
    if (BoosterCounter::ProfileCount(kind) > 0) return;
    switch (kind) {
        case Kind::Hint: profile->AddHint(give); break;
        case Kind::TargettedHint: profile->AddTargettedHint(give); break;
        case Kind::Rocket: profile->AddRockets(give); break;
        case Kind::SpellingBee: profile->AddSpellingBees(give); break;
    }
    engine::Log::Info("Tutorial: " + std::to_string(give) + " of the booster given for its lesson");
    if (auto* counter = button.gameObject().GetBehaviour<BoosterCounter>()) counter->UpdateCounter();
}

void ForceButton_Step::SetButton(engine::Button* button) {
    if (!button) return;
    GiveBoosters(*button);
    myButton = button;
    GameObject& object = button->gameObject();
    object.SetActive(true);
    auto* element = object.GetBehaviour<UIElementAnimator>();
    if (slideIn && element) element->SwipeLeft();
    myButtonTempParent = object.parent();
    myButtonTempSiblingIndex = object.GetSiblingIndex();
    // Above the dimming, in front of everything.
    object.SetParent(gameObject().parent(), true);
    object.SetAsLastSibling();
    if (element) {
        const Vec3 s = object.transform().localScale();
        object.transform().SetLocalScale({0, 0, s.z});
        element->BounceSpawn(true);
    }
    engine::Handle<ForceButton_Step> self(this);
    clickId_ = button->onClick.AddListener([self] {
        if (ForceButton_Step* s = self.Get()) s->CompleteStep();
    });
}

void ForceButton_Step::ReleaseButton() {
    engine::Button* button = myButton.Get();
    if (!button) return;
    button->onClick.RemoveListener(clickId_);
    clickId_ = 0;
    if (GameObject* parent = myButtonTempParent.Get()) {
        button->gameObject().SetParent(parent, true);
        button->gameObject().SetSiblingIndex(myButtonTempSiblingIndex);
    }
    myButton.Reset();
}

void ForceButton_Step::CompleteStep() {
    if (completed_) return;
    if (!buttonInitialized) {
        if (PlayerData* profile = PlayerData::instance()) {
            switch (buttonType) {
                case ButtonType::Hint: profile->SetHintSeen(true); break;
                case ButtonType::TargettedHint: profile->SetTargettedHintSeen(true); break;
                case ButtonType::CreamWhist: profile->SetRocketSeen(true); break;
                case ButtonType::TastyLetter: profile->SetSpellingBeesSeen(true); break;
                case ButtonType::None: break;
            }
        }
        engine::Button* button = myButton.Get();
        if (slideIn && button) {
            if (auto* element = button->gameObject().GetBehaviour<UIElementAnimator>()) element->SwipeRight();
        }
        ReleaseButton();
    }
    // The Spatula's picker keeps the wheel still until a tile is chosen.
    GameManager* game = GameManager::TryInstance();
    if (!game || !game->tilesClickable) Letters(true);
    TutorialStep::CompleteStep();
}

void ForceButton_Step::OnDestroy() {
    ReleaseButton();
    TutorialStep::OnDestroy();
}

// ---- the panel ----

void ButtonClickInfo_Step::Initialize(TutorialManager::Tutorial* tutorial) {
    TutorialStep::Initialize(tutorial);
    Letters(false);
    DimAround({});
    if (engine::Button* button = gotItButton.Get()) {
        engine::Handle<ButtonClickInfo_Step> self(this);
        button->onClick.AddListener([self] {
            if (ButtonClickInfo_Step* s = self.Get()) s->CompleteStep();
        });
    }
}

void ButtonClickInfo_Step::CompleteStep() {
    if (completed_) return;
    Letters(true);
    TutorialStep::CompleteStep();
}

// ---- the hand's trail ----

void TutorialHandTrail::Update() {
    if (!on) {
        sinceLast_ = interval;
        return;
    }
    sinceLast_ += scene().clock().deltaTime();
    if (sinceLast_ < interval) return;
    sinceLast_ = 0;
    GameObject* parent = gameObject().parent();
    if (!parent) return;
    auto* dot = engine::RectTransform::Create(scene(), "handTrailDot", parent);
    dot->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {dotSize, dotSize});
    dot->gameObject().transform().SetPosition(gameObject().transform().position());
    dot->gameObject().SetSiblingIndex(std::max(0, gameObject().GetSiblingIndex()));
    auto* image = dot->gameObject().AddBehaviour<engine::Image>();
    image->SetSprite("Sprites/Wheel/trace_dot");
    image->SetColor(Palette::kCreamLight.WithAlpha(0.85f));
    image->raycastTarget = false;
    engine::UiTweens::Fade(image, 0, lifetime);
    scene().Destroy(&dot->gameObject(), lifetime);
}

}  // namespace Qorbin
