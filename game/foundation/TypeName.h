#pragma once

#include <string>
#include <typeinfo>

// The class name of a type without its namespaces, for messages: `GameManager` for
// `::GameManager`, `TimerUpdater` for `TalvoGames::TimerUpdater`.
std::string TypeName(const std::type_info& type);
