#pragma once

namespace game {

// Per-platform switches of the build tool's data stripping. The running game reads only
// androidDataStrippingEnabled: the shader warm-up runs while it is set.
class DataStrippingSettings {
 public:
  static inline bool dataStrippingEnabled = true;
  static inline bool iOSDataStrippingEnabled = true;
  static inline bool androidDataStrippingEnabled = true;
  static inline bool amazonDataStrippingEnabled = true;
  static inline bool flashDataStrippingEnabled = true;
  static inline bool webDataStrippingEnabled = true;
  static inline bool metroDataStrippingEnabled = true;
  static inline bool wp8DataStrippingEnabled = true;
  static inline bool standaloneDataStrippingEnabled = true;
};

}  // namespace game
