#pragma once

namespace engine {

// Group of voices with a volume of its own: effects, and the music that ducks under popups.
enum class AudioBus { Effects = 0, Music = 1 };

// Number of buses.
inline constexpr int AudioBusCount = 2;

}  // namespace engine
