#pragma once
// Audio source component: plays its clip in a loop while enabled (music), and one-shot
// sounds on request.

#include "platform/engine/object.hpp"
#include "platform/engine/picture.hpp"

namespace pw {

class AudioSource : public Behaviour<AudioSource> {
 public:
  AudioSource() = default;
  // A copy plays its own loop: the original's loop handle is not copied.
  AudioSource(const AudioSource& other)
      : Behaviour(other),
        clip(other.clip),
        playOnEnable(other.playOnEnable),
        volume(other.volume) {}

  AudioClipRef clip;
  /// Play `clip` in a loop whenever the source is enabled and active.
  bool playOnEnable = false;
  float volume = 1.f;

  /// Plays `c` once at `volume` (0 to 1), alongside anything else.
  void PlayOneShot(const AudioClipRef& c, float volume = 1.f);
  bool playingLoop() const { return loopHandle_ >= 0; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int loopHandle_ = -1;
};

}  // namespace pw
