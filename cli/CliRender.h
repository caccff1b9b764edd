#pragma once
#include "cli/CliOptions.h"

// Puts the program's start state and the tool's options into the drawing
// state, the options record, the colour standard and the point list. Raises
// ELumicorError with the spectrum's message when a --spectrum file cannot be used.
void ApplyRenderState(const TCliRender& render);
