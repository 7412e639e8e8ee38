#pragma once

// The race camera's rigs. Instant is declared but never entered: TransitionInstant
// keeps the current state.
enum class CameraState { Intro = 0, InGame = 1, Instant = 2, Finish = 3 };
