/*
 * Makes textures that hold just a size and the renderer's serial, so the renderer's ownership
 * check works on them too; the pixel pointer is ignored.
 */
#include "engine/render/render_device.h"

namespace engine {

namespace {
class NullTexture : public Texture {
public:
    NullTexture(int w, int h, uint32_t serial) : Texture(w, h, serial) {}
};
}  // namespace

std::shared_ptr<Texture> NullRenderDevice::CreateTexture(int width, int height, const uint8_t*,
                                                         uint32_t rendererSerial) {
    return std::make_shared<NullTexture>(width, height, rendererSerial);
}

}  // namespace engine
