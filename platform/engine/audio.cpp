/*
 * Passes sounds to the backend, holding a loop's handle from enable to disable.
 */
#include "platform/engine/audio.hpp"

#include "platform/engine/engine.hpp"

namespace pw {

void AudioSource::PlayOneShot(const AudioClipRef& c, float v) {
  if (c && Engine::Exists()) Engine::Get().backend().PlayOnce(*c, v);
}

void AudioSource::OnEnable() {
  // A second loop would overwrite the handle needed to stop the first.
  if (playOnEnable && clip && loopHandle_ < 0)
    loopHandle_ = Engine::Get().backend().PlayLoop(*clip, volume);
}

void AudioSource::OnDisable() {
  if (loopHandle_ >= 0) Engine::Get().backend().StopLoop(loopHandle_);
  // Negative again, so the next OnEnable can start a loop.
  loopHandle_ = -1;
}

}  // namespace pw
