// Placeholder
#include "sounds.h"
namespace assetgen { std::vector<SoundFile> MakeSounds() { return {}; } }
