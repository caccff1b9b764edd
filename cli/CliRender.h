#pragma once
#include "cli/CliOptions.h"
#include "scene/Scene.h"

// The scene that the tool's options describe: the program's start state and
// option defaults, then the options and points given. Raises ELumicorError
// with the spectrum's message when a --spectrum file cannot be used.
TScene RenderScene(const TCliRender& render);
