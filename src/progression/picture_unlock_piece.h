#pragma once
// One piece of chocolate or cream over a bonus picture: it covers one answer
// word, whose tiles sit in a row on its centre point, and is cleared away when
// the word is found (a chocolate splash, or a cleaner wiping the cream off).

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Material;
class SpriteRenderer;
}  // namespace engine

namespace Qorbin {

class PictureUnlockLevel;
class Tile;

class PictureUnlockPiece : public engine::Behaviour {
public:
    // The cream wipe's material parameter, driven from kWipeStart to kWipeEnd.
    static constexpr const char* kWipeProperty = "_DirectionalGlowFadeFade";
    static constexpr float kWipeStart = 1.4f, kWipeEnd = -11.0f, kWipeSeconds = 0.8f;

    engine::Handle<engine::GameObject> centerPoint;  // where the word's tiles are centred
    std::vector<engine::Handle<Tile>> tiles;         // the tiles placed on it
    std::string cleanerTemplate;                     // the wiping tool of cream pictures
    engine::Handle<engine::SpriteRenderer> sr;       // the piece's picture
    std::string onDestroyParticle;                   // extra effect when it goes (none: "")
    engine::Handle<PictureUnlockLevel> myLevel;      // found among the parents
    bool is4size = false;                            // a large piece: the large splash
    bool cleared = false;

    // Splash (chocolate) or wipe (cream) the piece away; once only.
    void Clear();
    // Gone at once, with its tiles and without effects (a restored save).
    void ClearDirect();
    void AddTile(Tile* tile);

    // The centre point's world position (the piece's own without one).
    engine::Vec3 CenterPosition() const;
    // The material with the cream wipe's look (alpha falls from left to right as
    // the parameter runs from kWipeStart to kWipeEnd).
    static engine::Material WipeMaterial();

protected:
    void Start() override;

private:
    PictureUnlockLevel* Level();
};

}  // namespace Qorbin
