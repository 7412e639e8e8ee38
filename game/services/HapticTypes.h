#pragma once

// The preset haptic patterns the game plays (the haptics library's presets of those names).
enum class HapticTypes { LightImpact, MediumImpact, RigidImpact, SoftImpact };
