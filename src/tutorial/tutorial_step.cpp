/*
 * Runs the forced-word lesson on a base that dims the screen, finishes a step and hands over to
 * the tutorial. Configure has to come before Initialize, which subscribes to the wheel and the
 * game, starts the looping hand and lays out frames, holes and card. A correct word leads to
 * CompleteStep, which saves progress at once and starts the next step from a delayed call that
 * outlives this object. Subscriptions and the lifted word are undone both on completion and on
 * destruction, so an abandoned step leaves neither behind.
 */
#include "tutorial/tutorial_step.h"

#include <algorithm>
#include <cmath>
#include <optional>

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
#include "tutorial/tutorial_screen.h"
#include "ui/palette.h"
#include "ui/ui_element_animator.h"
#include "ui/ui_manager.h"

namespace Qorbin {
namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;
using TutorialLayout::Bounds;
using TutorialLayout::Grow;
using TutorialLayout::Hole;
using TutorialScreen::ScreenOf;
using TutorialScreen::TileRect;
using TutorialScreen::UnitsPerPixel;
using TutorialScreen::WheelRect;

void Letters(bool active) { TutorialScreen::SetLetters(active); }

// How far a tile picture's corner arc reaches in from its edges, in tile widths: the
// 30-unit rounding of the face that sits 4 units inside the 160-unit picture.
constexpr float kTileCornerShare = (30.0f + 4.0f) / 160.0f;
// How far the face sits inside the picture's square, in tile widths.
constexpr float kTileFaceInset = 4.0f / 160.0f;

// "#RRGGBB" for a rich-text colour tag.
std::string HexOf(engine::Color c) {
    static const char* digits = "0123456789ABCDEF";
    std::string out = "#";
    for (float v : {c.r, c.g, c.b}) {
        // Rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, written "80". The clamp keeps
        // the digit index within the table for colours outside 0 to 1.
        const int n = std::clamp(int(v * 255 + 0.5f), 0, 255);
        out += digits[n / 16];
        out += digits[n % 16];
    }
    return out;
}

}  // namespace

// ---- the base ----

void TutorialStep::Configure(const TutorialManager::StepData& data) {
    if (engine::Text* text = toastMessage.Get()) text->SetText(data.text);
}

void TutorialStep::Initialize(TutorialManager::Tutorial* tutorial) {
    myTutorial = tutorial;
    // The manager owns the tutorial, so its handle is kept beside the raw pointer: that is how
    // TutorialAlive() notices that the owner has gone.
    manager_ = tutorial ? tutorial->manager : nullptr;
}

void TutorialStep::CompleteStep() {
    if (completed_) return;
    // Set before anything else runs, so a second trigger cannot advance the tutorial twice.
    completed_ = true;
    if (TutorialAlive()) {
        // Saving comes before NextStep because stepCounter already points one past the step on
        // screen: while step 0 shows it is 1, the step to resume at. After NextStep it would be 2.
        myTutorial->SaveCurrentTutorailState();
        myTutorial->NextStep();
    }
    scene().Destroy(&gameObject());
}

void TutorialStep::OnDestroy() {
    // The next step may already be registered when this one goes, so the handle is cleared only
    // while it still names this step.
    if (TutorialManager* m = manager_.Get(); m && m->currentStep.Get() == this) m->currentStep.Reset();
}

void TutorialStep::DimAround(const std::vector<Hole>& holes) {
    GameObject* holder = dim.Get();
    auto* rect = gameObject().GetBehaviour<engine::RectTransform>();
    if (!holder || !rect) return;
    // Pieces of an earlier call go first, so a repeated call replaces the dimming and does not
    // darken it twice.
    for (std::size_t i = 0; i < holder->childCount(); ++i) scene().Destroy(holder->child(i));
    const Rect screen = rect->GetScreenRect();
    if (screen.width <= 0 || screen.height <= 0) return;
    // Whole pixels, so neighbouring pieces neither overlap nor leave a seam.
    std::vector<Hole> cut;
    for (const Hole& h : holes) {
        const Rect r{std::round(h.rect.x), std::round(h.rect.y), std::round(h.rect.width), std::round(h.rect.height)};
        // The radius stops at half the shorter side, so the corner pieces of one hole cannot
        // overlap: a 100 by 60 hole asked for 40 gets 30.
        cut.push_back({r, std::round(std::clamp(h.radius, 0.0f, std::min(r.width, r.height) / 2))});
    }
    // The screen cut along every hole edge; each cell outside the holes is dimmed.
    std::vector<float> xs{screen.x, screen.xMax()}, ys{screen.y, screen.yMax()};
    // Edges are clamped to the screen, so a hole reaching past it adds a duplicate of the border,
    // which unique() removes along with the empty cell it would make. One hole in mid-screen
    // leaves four values per axis, a 3 by 3 grid, and ends as four pieces: one below, two beside,
    // one above.
    for (const Hole& h : cut) {
        const Rect& r = h.rect;
        xs.insert(xs.end(), {std::clamp(r.x, screen.x, screen.xMax()), std::clamp(r.xMax(), screen.x, screen.xMax())});
        ys.insert(ys.end(), {std::clamp(r.y, screen.y, screen.yMax()), std::clamp(r.yMax(), screen.y, screen.yMax())});
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    // Testing the centre is enough: every hole edge is also a grid line, so no cell is partly
    // covered.
    auto inHole = [&](std::size_t i, std::size_t j) {
        const Vec2 c{(xs[i] + xs[i + 1]) / 2, (ys[j] + ys[j + 1]) / 2};
        return std::any_of(cut.begin(), cut.end(), [&](const Hole& h) { return h.rect.Contains(c); });
    };
    // A hair more at the right: edges land on whole pixels, so neighbours in a row meet
    // without a seam of the rounding (nor a doubled line).
    const float hair = 0.02f * UnitsPerPixel(*holder);
    // Anchors are fractions of the screen rectangle, x 270 of 1080 being 0.25, so the holder has
    // to cover the same area as the step itself.
    auto anchorOf = [&](Vec2 p) { return Vec2{(p.x - screen.x) / screen.width, (p.y - screen.y) / screen.height}; };
    int n = 0;
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            if (inHole(i, j)) continue;
            // One piece for the whole run of dimmed cells in this row.
            std::size_t end = i + 1;
            while (end + 1 < xs.size() && !inHole(end, j)) ++end;
            auto* piece = engine::RectTransform::Create(scene(), "dimPiece" + std::to_string(n++), holder);
            piece->SetAnchors(anchorOf({xs[i], ys[j]}), anchorOf({xs[end], ys[j + 1]}));
            // Widening by two hairs and shifting by one keeps the left edge in place, with a
            // centred pivot, and moves just the right edge.
            piece->SetSizeDelta({2 * hair, 0});
            piece->SetAnchoredPosition({hair, 0});
            auto* image = piece->gameObject().AddBehaviour<engine::Image>();
            image->SetSprite("Sprites/UI/blocker");
            image->SetColor(Palette::kTutorialDim);
            // The loop's own ++i then lands on `end`, which is a hole cell or the end of the row.
            i = end - 1;
        }
    }
    // A rounded hole keeps its corners dimmed outside the curve: one quarter piece in
    // each, the picture's top-left corner mirrored onto the other three.
    int k = 0;
    for (const Hole& h : cut) {
        // Square holes, such as the wheel's band with radius 0, need no corner pieces.
        if (h.radius < 1) continue;
        const Rect& r = h.rect;
        for (const auto& [corner, flip] : {std::pair{Vec2{r.x, r.yMax() - h.radius}, Vec2{1, 1}},
                                           std::pair{Vec2{r.xMax() - h.radius, r.yMax() - h.radius}, Vec2{-1, 1}},
                                           std::pair{Vec2{r.x, r.y}, Vec2{1, -1}},
                                           std::pair{Vec2{r.xMax() - h.radius, r.y}, Vec2{-1, -1}}}) {
            auto* piece = engine::RectTransform::Create(scene(), "dimCorner" + std::to_string(k++), holder);
            piece->SetAnchors(anchorOf(corner), anchorOf(corner + Vec2{h.radius, h.radius}));
            piece->SetSizeDelta({0, 0});
            piece->SetAnchoredPosition({0, 0});
            piece->gameObject().transform().SetLocalScale({flip.x, flip.y, 1});
            auto* image = piece->gameObject().AddBehaviour<engine::Image>();
            image->SetSprite("Sprites/Tutorial/dim_corner");
            image->SetColor(Palette::kTutorialDim);
        }
    }
}

// ---- the forced word ----

std::string ForceDraw_Step::ForcedWordOf(const std::string& authored) {
    if (!authored.empty()) return ToUpperAscii(authored);
    GameManager* game = GameManager::TryInstance();
    return game ? ToUpperAscii(game->charList) : std::string();
}

// A word counts as an answer when the board has tiles for it; no game or an empty word gives
// false.
bool ForceDraw_Step::IsAnAnswer(const std::string& word) {
    GameManager* game = GameManager::TryInstance();
    return game && !word.empty() && !game->GetWordTiles(word).empty();
}

void ForceDraw_Step::Configure(const TutorialManager::StepData& data) {
    TutorialStep::Configure(data);
    // The authored word is kept as given, because an empty one is resolved again from the level's
    // letters at each start of the hand.
    authoredWord = data.word;
    wordToDraw = ForcedWordOf(authoredWord);
}

void ForceDraw_Step::Initialize(TutorialManager::Tutorial* tutorial) {
    TutorialStep::Initialize(tutorial);
    // The callbacks hold a handle and not `this`, so an event raised after the step is gone finds
    // null and does nothing.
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
            // If the player is already tracing when the shuffle ends, the hand stays away; lifting
            // the finger starts it through onDrawEnd.
            if (s && !s->completed_ && (!w || w->currentlyUsedLetterBalls.empty())) s->StartHandAnim();
        });
    }
    GameManager* game = GameManager::TryInstance();
    // Stays on past the end of the step: the delayed call in CompleteStep lifts it.
    if (game) game->SetBlockFeedback(true);
    StartHandAnim();
    std::vector<Tile*> tiles = game ? game->GetWordTiles(wordToDraw) : std::vector<Tile*>{};
    HighlightTiles(tiles);
    std::vector<Hole> holes;
    // The wheel's hole goes in first because PlaceCard reads holes.front() as the wheel.
    if (std::optional<Rect> wheel = WheelRect()) holes.push_back({*wheel, 0});
    if (!tiles.empty()) {
        std::vector<Rect> rects;
        for (Tile* t : tiles) rects.push_back(TileRect(*t));
        const Rect word = Bounds(rects);
        // Room round the word's tiles, but none of a neighbour's face: on a small screen
        // the tiles stand closer than the room.
        float grow = 14;
        if (game) {
            for (Tile* other : game->tiles) {
                if (std::find(tiles.begin(), tiles.end(), other) != tiles.end()) continue;
                const Rect r = TileRect(*other);
                const float face = r.width * kTileFaceInset;
                // The largest of the four signed distances is the gap to that neighbour; a
                // negative one means overlap and is ignored. With tiles 80 px wide and 6 px apart,
                // the face inset is 2, so apart is 6 + 2 - 1 = 7 and the hole grows by 7 instead
                // of 14. The last pixel is kept as a margin before the neighbour's face.
                const float apart = std::max({r.x - word.xMax(), word.x - r.xMax(), r.y - word.yMax(),
                                              word.y - r.yMax()}) + face - 1;
                if (apart >= 0) grow = std::min(grow, apart);
            }
        }
        // Round as the tiles are: the picture's corner arc, grown with the hole.
        holes.push_back({Grow(word, grow), rects.front().width * kTileCornerShare + grow});
    }
    DimAround(holes);
    PlaceCard(game, holes);
    LiftTracedWord();
    if (game) {
        // The handler does not look at which word was found; refusing other words during this step
        // is the job of the manager's AcceptsWord.
        correctWordId_ = game->onCorrectWord.Add([self] {
            if (ForceDraw_Step* s = self.Get()) s->CompleteStep();
        });
    }
}

void ForceDraw_Step::LiftTracedWord() {
    UIManager* ui = UIManager::instance();
    GameObject* word = ui ? ui->GetAboveTextImage() : nullptr;
    GameObject* parent = gameObject().parent();
    // Only a sibling is lifted: the word keeps its parent, its place and its motions.
    if (!word || !parent || word->parent() != parent || word->GetSiblingIndex() > gameObject().GetSiblingIndex()) return;
    liftedWord_ = word;
    liftedWordSiblingIndex_ = word->GetSiblingIndex();
    // Taking the step's own index puts the word just above it: with the word at 3 and the step at
    // 7, the word becomes 7 and the step slides to 6.
    word->SetSiblingIndex(gameObject().GetSiblingIndex());
}

void ForceDraw_Step::ReleaseTracedWord() {
    GameObject* word = liftedWord_.Get();
    // Cleared at once, so the second call, from OnDestroy after CompleteStep, has nothing to
    // restore. The saved index means something only under the same parent, hence the check below.
    liftedWord_.Reset();
    if (word && word->parent() == gameObject().parent()) word->SetSiblingIndex(liftedWordSiblingIndex_);
}

void ForceDraw_Step::PlaceCard(GameManager* game, const std::vector<Hole>& holes) {
    GameObject* card = toastMessageHolder.Get();
    auto* rt = card ? card->GetBehaviour<engine::RectTransform>() : nullptr;
    auto* root = gameObject().GetBehaviour<engine::RectTransform>();
    // Without a board or a hole there is nothing to measure against, and the card stays where its
    // template put it.
    if (!rt || !root || !game || game->tiles.empty() || holes.empty()) return;
    // The card goes where the dimming leaves the most room: above the board or
    // between the board and the wheel (on a tablet the board reaches the top).
    const Rect screen = root->GetScreenRect();
    std::vector<Rect> tiles;
    for (Tile* t : game->tiles) tiles.push_back(TileRect(*t));
    const Rect board = Bounds(tiles);
    const float wheelTop = holes.front().rect.yMax();
    const float above = screen.yMax() - board.yMax(), between = board.y - wheelTop;
    const float units = UnitsPerPixel(gameObject());
    // The gaps are in pixels and the card's size in canvas units: a 150 px gap at 2 units per
    // pixel leaves 300 - 40 = 260.
    const float room = std::max(above, between) * units - 40;
    const engine::Vec2 size = rt->sizeDelta();
    // The card shrinks to fit but never grows past its authored height, which must be at least 200
    // for the clamp's bounds to be in order.
    const float height = std::clamp(room, 200.0f, size.y);
    rt->SetSizeDelta({size.x, height});
    // Centred in the larger gap, the one above the board winning a tie.
    const float centreY = above >= between ? (screen.yMax() + board.yMax()) / 2 : (board.y + wheelTop) / 2;
    card->transform().SetPosition({screen.center().x, centreY, 0});
}

void ForceDraw_Step::StartHandAnim() {
    // Whatever hand is still running goes first, so repeated starts never leave two on screen.
    EndHandAnim();
    wordToDraw = ForcedWordOf(authoredWord);
    toastMessage_text = "Swipe the word  \n<color=" + HexOf(Palette::kTutorialWord) + "><size=100>" + wordToDraw;
    if (engine::Text* text = toastMessage.Get()) text->SetText(toastMessage_text);
    // The hand is the step's own last child: over its dimming and under whatever opens
    // over the step later (the settings menu, a popup).
    GameObject* parent = &gameObject();
    // Checked after the text is set, so the line of text is right even when no hand can be shown.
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
    // Letters without a ball add no point; with no points at all, no hand is made.
    if (path.empty()) return;
    GameObject* hand = scene().Instantiate(handAnimateImage, parent);
    if (!hand) return;
    hand->SetAsLastSibling();
    img = hand;
    auto* trail = hand->GetBehaviour<TutorialHandTrail>();
    if (trail) trail->on = false;
    // Hidden through the opening pause; the first move's OnStart shows it.
    hand->SetActive(false);
    const float px = 1 / UnitsPerPixel(*parent);
    // The offset is in canvas units and the position in pixels: at a scale of 0.5 the hand starts
    // 55 px right of the first ball and 80 px below it.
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
    // The shrink plays as a press, and the trail begins after it, so the approach to the first
    // ball leaves no dots.
    sequence.Append(engine::Tweens::Scale(hand, scale * 0.8f, 0.06f).OnComplete([trailHandle] {
        if (TutorialHandTrail* t = trailHandle.Get()) t->on = true;
    }));
    sequence.AppendInterval(0.2f);
    // Starts at 1 because the hand already rests on the first ball. A five-letter word takes 0.2 +
    // 0.4 + 0.06 + 0.2 + 4 × 0.7 = 3.66 s a round.
    for (std::size_t i = 1; i < path.size(); ++i) sequence.Append(engine::Tweens::Move(hand, path[i], 0.7f));
    // Each round is built anew instead of looping the sequence, so the path is read again from
    // where the balls are now.
    sequence.OnComplete([self, handHandle] {
        if (GameObject* h = handHandle.Get()) h->scene().Destroy(h);
        if (ForceDraw_Step* s = self.Get(); s && !s->completed_) s->StartHandAnim();
    });
}

void ForceDraw_Step::EndHandAnim() {
    // Killed before the hand is destroyed, so no tween goes on moving it and the completion
    // callback cannot start another round.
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
            // The frame is 12% larger than its tile, turned into canvas units: an 80 px tile at 2
            // units per pixel gives 179.2.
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

// Replaces the base version without calling it, since the next step has to wait instead of
// starting at once.
void ForceDraw_Step::CompleteStep() {
    if (completed_) return;
    completed_ = true;
    Unsubscribe();
    Letters(false);
    EndHandAnim();
    // Saved before the wait, so closing the app during those two seconds resumes at the next step
    // and does not repeat this one.
    if (TutorialAlive()) myTutorial->SaveCurrentTutorailState();
    // The praise stays off and the letters wait while the word's letters land.
    const std::string id = myTutorial ? myTutorial->id : std::string();
    engine::Handle<TutorialManager> owner = manager_;
    // Captures the id and the manager's handle, nothing of the step, which is destroyed long
    // before the call fires.
    engine::Tweens::DelayedCall(2.0f, [id, owner] {
        // Feedback and letters come back before the tutorial is looked up, so the wheel works
        // again even if the manager or the tutorial has gone.
        if (GameManager* game = GameManager::TryInstance()) game->SetBlockFeedback(false);
        Letters(true);
        // Looked up again: the tutorials may have been read anew meanwhile.
        if (TutorialManager* m = owner.Get()) {
            if (TutorialManager::Tutorial* t = m->Find(id)) t->NextStep();
        }
    }, true);
    DestroyMasks();
    ReleaseTracedWord();
    scene().Destroy(&gameObject());
}

void ForceDraw_Step::Unsubscribe() {
    // The ids belong to the wheel that issued them, so removal goes through the stored handle and
    // not through the current instance.
    if (PuzzleManager* wheel = wheel_.Get()) {
        wheel->onDrawEnd.Remove(drawEndId_);
        wheel->onDrawStart.Remove(drawStartId_);
        wheel->onShuffleStart.Remove(shuffleStartId_);
        wheel->onShuffleEnd.Remove(shuffleEndId_);
    }
    if (GameManager* game = GameManager::TryInstance()) game->onCorrectWord.Remove(correctWordId_);
    // Back to their unset value, because this runs again from OnDestroy after a completed step.
    drawEndId_ = drawStartId_ = correctWordId_ = shuffleStartId_ = shuffleEndId_ = 0;
}

void ForceDraw_Step::OnDestroy() {
    // Covers a step that ends without its word, such as on a scene change; after CompleteStep
    // these calls find little left to do.
    Unsubscribe();
    ReleaseTracedWord();
    sequence.Kill();
    if (GameObject* hand = img.Get()) scene().Destroy(hand);
    TutorialStep::OnDestroy();
}

// ---- the hand's trail ----

void TutorialHandTrail::Update() {
    if (!on) {
        // Held at a full interval while off, so the first frame after switching on drops a dot at
        // once.
        sinceLast_ = interval;
        return;
    }
    sinceLast_ += scene().clock().deltaTime();
    if (sinceLast_ < interval) return;
    // The remainder is dropped, so there is at most one dot a frame: at 60 frames a second, 0.035
    // s is passed on the third frame and dots come every 50 ms.
    sinceLast_ = 0;
    GameObject* parent = gameObject().parent();
    if (!parent) return;
    // Dots are siblings of the hand, not children, so they stay where they fell while the hand
    // moves on.
    auto* dot = engine::RectTransform::Create(scene(), "handTrailDot", parent);
    dot->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {dotSize, dotSize});
    dot->gameObject().transform().SetPosition(gameObject().transform().position());
    // Taking the hand's index pushes the hand one place up, which keeps each dot behind it.
    dot->gameObject().SetSiblingIndex(std::max(0, gameObject().GetSiblingIndex()));
    auto* image = dot->gameObject().AddBehaviour<engine::Image>();
    image->SetSprite("Sprites/Wheel/trace_dot");
    image->SetColor(Palette::kCreamLight.WithAlpha(0.85f));
    // The dots lie over the wheel and must not catch the touches meant for its letters.
    image->raycastTarget = false;
    engine::UiTweens::Fade(image, 0, lifetime);
    // Destroyed when the fade ends; at 0.35 s each and one every 50 ms, about seven exist at a
    // time.
    scene().Destroy(&dot->gameObject(), lifetime);
}

}  // namespace Qorbin
