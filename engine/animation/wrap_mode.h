#pragma once

namespace engine {

// How time outside a curve's or a clip's key range is read. The numbers are the ones content files
// and scene data use; Clamp is another name for Once.
enum class WrapMode : int {
  Default = 0,
  Once = 1,
  Clamp = 1,
  Loop = 2,
  PingPong = 4,
  ClampForever = 8,
};

}  // namespace engine
