#pragma once

#include <string_view>

namespace engine {

class Button;
class Scene;

// How scripts and the developer console name a button to press. Both prefer, among the
// active buttons in hierarchy order, the first interactable one; failing that they give the
// first non-interactable match (pressing it does nothing), and null when nothing matches.

// By object name ("Play"), path from a root ("Canvas/Menu/Play") or full path with the
// scene ("Mainmenu/Canvas/Menu/Play").
Button* findButton(const Scene& scene, std::string_view nameOrPath);

// By what it runs: "MainMenu.seting" is a button whose click calls the command seting of a
// MainMenu component.
Button* findButtonBoundTo(const Scene& scene, std::string_view typeDotCommand);

}  // namespace engine
