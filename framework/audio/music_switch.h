#pragma once

namespace game {

// Switching the music off lets the ambient loop sound; switching it on silences the loop. A
// player already in the asked state is left alone. Either controller may be null.
template <typename Music, typename Ambient>
void ApplyMusicSwitch(Music* music, Ambient* ambient, bool mute) {
  if (!music) return;
  if (mute && music->Activated()) {
    music->SetActivated(false);
    if (ambient) ambient->activated = true;
  } else if (!mute && !music->Activated()) {
    music->SetActivated(true);
    if (ambient) ambient->SetActivated(false);
  }
}

}  // namespace game
