// The texture bank's GL names, filled by the start-up, and binding a slot by number for every drawer.
#include "scene/texture_slots.h"

#include <GL/gl.h>

namespace game {

int textures[kBankSlots];

void BindTextureSlot(int slot) { glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(textures[slot % kTextureSlots])); }

} // namespace game
