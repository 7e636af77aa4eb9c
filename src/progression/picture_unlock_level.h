#pragma once
// One bonus picture: the illustration on its cloth, covered by one piece per
// answer word, and the area that must stay on screen. Built from the template
// "PictureUnlockLevels/PictureUnlockLevel" + N when one is registered, else
// from the text resource of that name (PictureUnlockPictureData as JSON).

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "engine/storage/json_record.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace Qorbin {

class PictureUnlockPiece;

// A rectangle by its centre and size, world units.
struct PictureBox {
    float x = 0, y = 0, width = 1, height = 1;
};
CRUMBELLE_RECORD(PictureBox, x, y, width, height)

struct PictureUnlockPieceData {
    std::string sprite;
    PictureBox box;             // the piece's picture
    float centerX = 0, centerY = 0;  // where the word's tiles are centred
    bool is4size = false;
};
CRUMBELLE_RECORD(PictureUnlockPieceData, sprite, box, centerX, centerY, is4size)

struct PictureUnlockPictureData {
    int pictureUnlockLevelType = 0;  // PictureUnlockLevel::PictureUnlockLevelType
    std::string picture;
    PictureBox box;
    std::string cloth;
    PictureBox clothBox;
    PictureBox mustSeeArea;
    std::vector<PictureUnlockPieceData> pieces;
};
CRUMBELLE_RECORD(PictureUnlockPictureData, pictureUnlockLevelType, picture, box, cloth, clothBox, mustSeeArea, pieces)

class PictureUnlockLevel : public engine::Behaviour {
public:
    enum class PictureUnlockLevelType { Chocolate = 0, Cream = 1 };

    std::vector<engine::Handle<PictureUnlockPiece>> pieces;  // piece i covers word i
    engine::Rect mustSeeArea;                                // local to the picture's object
    engine::Handle<engine::GameObject> cloth;                // the cloth behind the picture
    PictureUnlockLevelType pictureUnlockLevelType = PictureUnlockLevelType::Chocolate;

    // Sorting orders: cloth, picture, pieces; tiles draw over them all (0).
    static constexpr int kClothOrder = -70, kPictureOrder = -60, kPieceOrder = -50;

    // The picture described by `data` under `parent`.
    static engine::GameObject* Build(engine::Scene& scene, engine::GameObject* parent,
                                     const PictureUnlockPictureData& data, const std::string& name);
    // The template at `path` if registered, else the description in the text
    // resource `path`; null (logged) when neither gives a picture.
    static engine::GameObject* Make(engine::Scene& scene, engine::GameObject* parent, const std::string& path);
    // The cream cleaner "PictureUnlockLevels/Cleaner".
    static void RegisterTemplates(engine::Scene& scene);
    static constexpr const char* kCleanerTemplate = "PictureUnlockLevels/Cleaner";
};

}  // namespace Qorbin
