/*
 * Drives one board tile, keeping its logic state apart from what is drawn. SetTileData changes the
 * state, copies it into the linked cell records and books a collectible as soon as the tile is
 * filled. SetTile does the same and then brings letter, sprite and effect up to date, so logic can
 * run ahead of drawing. Collectibles follow the same split: the recorded kind is booked to the
 * profile once, while the object shown is sent off separately. Collectible objects live on a
 * screen-space layer, not under the tile, so placing and dropping them needs their own
 * coordinates.
 */
#include "puzzle/tile.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/touch_area.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "profile/player_data.h"
#include "progression/collectible.h"
#include "puzzle/game_manager.h"
#include "puzzle/letter_ball.h"
#include "puzzle/world_text.h"
#include "services/singleton.h"
#include "ui/camera_fitter.h"
#include "ui/palette.h"

namespace Qorbin {

namespace {
constexpr float kLetterSize = 0.62f;  // em size, world units
constexpr int kBackgroundOrder = 0;
constexpr int kLetterOrder = 1;
}  // namespace

// The Tile behaviour goes on last, because it is handed the sprite renderer and label made before
// it and its own emptySprite supplies the first picture. The label is a child object, so it moves
// with the tile, and it gets no text until ShowLetter runs.
engine::GameObject* Tile::Build(engine::Scene& scene, engine::GameObject* parent) {
    engine::GameObject* obj = scene.CreateObject("Tile", parent);
    auto* bg = obj->AddBehaviour<engine::SpriteRenderer>();
    bg->size = {kSize, kSize};
    bg->sortingOrder = kBackgroundOrder;
    auto* area = obj->AddBehaviour<engine::BoxTouchArea>();
    area->size = {kSize, kSize};

    engine::GameObject* label = scene.CreateObject("Text", obj);
    auto* text = label->AddBehaviour<WorldText>();
    text->SetSize(kLetterSize);
    text->color = Palette::kTileLetter;
    text->sortingOrder = kLetterOrder;

    auto* tile = obj->AddBehaviour<Tile>();
    tile->background = bg;
    tile->text = text;
    bg->SetSprite(tile->emptySprite);
    return obj;
}

void Tile::SetCoordinates(int x_, int y_) {
    x = x_;
    y = y_;
}

// Linking does not copy the tile's present state into the record; that happens at the next write.
// The pointers are borrowed, so each record must stay valid as long as the tile may write to it.
void Tile::SetCellData(CellData* cd) {
    if (!cd) return;
    if (std::find(myCellData.begin(), myCellData.end(), cd) == myCellData.end()) myCellData.push_back(cd);
}

void Tile::WriteStateToCells() {
    for (CellData* cd : myCellData) cd->savedState = currentState;
}

void Tile::WriteCollectibleToCells() {
    for (CellData* cd : myCellData) cd->collectibleType = currentCollectibleType;
}

// A Completed tile skips the block but still reaches the collect call, which books nothing twice
// because the kind is reset to None after each booking.
void Tile::SetTileData(States state, const std::string& letter) {
    if (currentState != States::Completed) {
        currentState = state;
        if (!letter.empty()) myLetter = letter;
        WriteStateToCells();
        // An Empty tile keeps its recorded kind, to be booked when the tile is filled.
        if (state == States::Empty) return;
    }
    // Book first: a coin on a revealed tile is credited now, it flies when drawn.
    CollectCurrentCollectible(false);
}

void Tile::ShowLetter() {
    if (WorldText* t = text.Get()) t->SetText(ToUpperAscii(myLetter));
}

void Tile::SetTile(States state, const std::string& letter, bool setAtStart) {
    SetTileData(state, letter);
    // This tests the drawn state, not currentState: after SetTileData(Completed) alone the logic
    // is already finished while the tile still looks empty, and a later SetTile(Completed) must
    // still draw it.
    if (currentVisualState == States::Completed) return;
    if (state == States::Hint) {
        // The logic may have completed the tile before this call; a hint picture must not be drawn
        // over that result.
        if (currentState == States::Completed) return;
        ShowLetter();
        if (engine::SpriteRenderer* bg = background.Get()) bg->SetSprite(hintSprite);
        if (!setAtStart) SpawnEffect(completeParticle);
    } else if (state == States::Completed) {
        ShowLetter();
        if (!setAtStart) SpawnEffect(completeParticle);
        if (engine::SpriteRenderer* bg = background.Get()) bg->SetSprite(completedSprite);
        if (WorldText* t = text.Get()) {
            t->SetFont(fontSelected);
            // Cream on the glaze; the alpha is left to a fade that may be running.
            t->color = Palette::kTileLetterSolved.WithAlpha(t->color.a);
        }
        // Besides the punch, this marks the tile as drawn completed, so later SetTile calls stop
        // at the check above.
        Complete(0);
    } else {
        return;  // Empty: the label keeps what it shows
    }
    // SetTileData has already booked the kind and set it to None, so this call only sends off the
    // object shown.
    CollectCurrentCollectible(true);
}

// The delay holds back only the punch; the visual state changes at once. Neither currentState nor
// the sprite is touched here.
void Tile::Complete(float delay) {
    engine::Tweens::PunchScale(&gameObject(), {0.1f, 0.1f, 0}, 0.7f, 10, 1).SetDelay(delay);
    currentVisualState = States::Completed;
}

void Tile::AlreadyFoundEffect() {
    // A shake still running would leave the tile off its place if restarted from there.
    shake_.Complete();
    engine::GameObject* obj = &gameObject();
    // Read after the old shake is completed, since its last move ends at the home position.
    float homeX = obj->transform().localPosition().x;
    // With reduced motion every move ends at homeX, so the sequence keeps its length but the tile
    // stands still.
    const float reach = engine::TweenManager::ReducedMotion() ? 0 : 0.1f;
    shake_ = engine::Tweens::NewSequence();
    for (int i = 0; i < 3; ++i) {
        shake_.Append(engine::Tweens::LocalMoveX(obj, homeX + reach, 0.05f));
        shake_.Append(engine::Tweens::LocalMoveX(obj, homeX, 0.05f));
    }
    shake_.SetTarget(obj);
    SpawnEffect(alreadyFoundParticle);
}

// Here `delay` is the length of the fall and the fades, not a wait before them.
void Tile::TileDestroyAnim(float delay) {
    engine::GameObject* obj = &gameObject();
    float bottom = obj->transform().position().y - 10;
    if (engine::Camera* cam = engine::Camera::main()) {
        // The lower edge of the camera's view: with the camera at y 0 and an orthographic size of
        // 5 it is -5, so the tile falls to -6. Without a camera, a point 10 units below the tile
        // stands in for the edge.
        bottom = cam->transform().position().y - cam->orthographicSize;
    }
    engine::Tweens::MoveY(obj, bottom - 1, delay).SetEase(engine::Ease::InSine);
    if (engine::GameObject* c = currentCollectible.Get()) {
        // It lies on the interface layer (screen px): it falls to just below the screen with the tile.
        engine::Tweens::CompleteTweensOf(c);
        engine::Handle<engine::GameObject> ch = c;
        const float below = -Collectible::kSize * c->transform().lossyScale().y;
        engine::Tweens::MoveY(c, below, delay).SetEase(engine::Ease::InSine).OnComplete([ch] {
            if (engine::GameObject* o = ch.Get()) o->scene().Destroy(o);
        });
    }
    engine::Handle<Tile> self = this;
    engine::Tweens::To<engine::Color>([self] { return self->TextColor(); },
                                      [self](engine::Color c) { self->SetTextColor(c); },
                                      TextColor().WithAlpha(0), delay, obj);
    // The background fade also ends the tile's life, as it lasts as long as the fall. The handle
    // is checked again because the tile may be gone by then.
    engine::Tweens::To<engine::Color>([self] { return self->BackgroundColor(); },
                                      [self](engine::Color c) { self->SetBackgroundColor(c); },
                                      BackgroundColor().WithAlpha(0), delay, obj)
        .OnComplete([self] {
            if (Tile* t = self.Get()) t->scene().Destroy(&t->gameObject(), 0.1f);
        });
}

void Tile::OnTileClicked() {
    GameManager* gm = GameManager::instance();
    if (!gm || !gm->tilesClickable || currentState != States::Empty) return;
    gm->UseTargettedHintBooster(this);
}

void Tile::AddCollectible(const std::string& templatePath) {
    GameManager* gm = GameManager::TryInstance();
    engine::GameObject* layer = gm ? gm->collectibleLayer.Get() : nullptr;
    engine::Scene& s = scene();
    if (!layer || !s.HasTemplate(templatePath)) {
        // The kind stays recorded (and booked when the tile fills); only the picture is missing.
        Util::LogOnce("Tile: no interface layer or no template \"" + templatePath + "\" for a collectible");
        return;
    }
    engine::GameObject* obj = s.Instantiate(templatePath, layer);
    if (!obj) return;
    if (auto* coin = obj->GetBehaviour<Coin_Collectible>()) coin->ActivateParticle();
    AddCollectible(obj);
}

// Takes charge of the object: it ends up shown, collected or destroyed. The recorded kind is not
// set here; that is the job of SetCollectibleData.
void Tile::AddCollectible(engine::GameObject* collectible) {
    if (!collectible) return;
    Collectible* c = collectible->GetBehaviour<Collectible>();
    if (!c) {
        engine::Log::Warning("Tile: \"" + collectible->name() + "\" is no collectible; it is not put on the tile");
        collectible->scene().Destroy(collectible);
        return;
    }
    // Sized with the board: the fitted camera shows the tiles smaller on a bigger board.
    float ratio = 1;
    if (CameraFitter* fitter = CameraFitter::instance()) ratio = fitter->GetChangeRatioSinceStart();
    // Multiplies the template's own scale: a local scale of 2 with a ratio of 0.5 becomes 1.
    collectible->transform().SetLocalScale(collectible->transform().localScale() * ratio);
    engine::Vec3 at = transform().position();
    if (engine::Camera* cam = engine::Camera::main()) at = cam->WorldToScreenPoint(at);
    c->Place({at.x, at.y});

    // On a filled tile the newcomer is collected if nothing is shown. Otherwise the newcomer is
    // destroyed and the one already shown is collected.
    if (currentState != States::Empty) {
        if (!currentCollectible.Get()) {
            currentCollectible = collectible;
        } else {
            collectible->scene().Destroy(collectible);
        }
        CollectCurrentCollectible(true);
        return;
    }
    if (currentCollectible.Get()) {
        collectible->scene().Destroy(collectible);
        return;
    }
    currentCollectible = collectible;
    visualCollectibleType = c->GetCollectibleType();
}

void Tile::SetCollectibleData(CollectibleType type) {
    currentCollectibleType = type;
    WriteCollectibleToCells();
    if (currentState != States::Empty) CollectCurrentCollectible(false);
}

// Booking and visuals are independent: the kind can be booked with no object present, and an
// object can leave after its kind was booked.
void Tile::CollectCurrentCollectible(bool withVisuals) {
    if (withVisuals) {
        if (engine::GameObject* obj = currentCollectible.Get()) {
            if (Collectible* c = obj->GetBehaviour<Collectible>()) c->Collect();
            else obj->scene().Destroy(obj);
            // Forgetting the object keeps a second call from collecting it again while it is still
            // on its way.
            currentCollectible.Reset();
            visualCollectibleType = CollectibleType::None;
        }
    }
    if (currentCollectibleType != CollectibleType::None) {
        if (PlayerData* pd = PlayerData::instance()) pd->CollectCollectible(currentCollectibleType, true);
    }
    currentCollectibleType = CollectibleType::None;
    WriteCollectibleToCells();
}

// White stands in when the renderer is gone, so a fade can still read a colour; the setter then
// does nothing.
engine::Color Tile::BackgroundColor() const {
    engine::SpriteRenderer* bg = background.Get();
    return bg ? bg->color : engine::Color::White();
}

void Tile::SetBackgroundColor(engine::Color c) {
    if (engine::SpriteRenderer* bg = background.Get()) bg->color = c;
}

engine::Color Tile::TextColor() const {
    WorldText* t = text.Get();
    return t ? t->color : engine::Color::White();
}

void Tile::SetTextColor(engine::Color c) {
    if (WorldText* t = text.Get()) t->color = c;
}

// An empty path or unknown template means no effect, without a log entry. The effect gets no
// parent, so it stays where it appeared while the tile shakes or falls, and it is removed after 2
// s.
void Tile::SpawnEffect(const std::string& templatePath) {
    engine::Scene& s = scene();
    if (templatePath.empty() || !s.HasTemplate(templatePath)) return;
    engine::GameObject* fx = s.Instantiate(templatePath);
    if (!fx) return;
    fx->transform().SetPosition(transform().position());
    s.Destroy(fx, 2.0f);
}

void Tile::OnDestroy() {
    if (GameManager* gm = GameManager::TryInstance()) gm->ForgetTile(this);
}

}  // namespace Qorbin
