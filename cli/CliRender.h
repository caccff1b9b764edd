#pragma once
#include "cli/CliOptions.h"
#include "scene/Scene.h"
#include "scene/SpectrumPoint.h"
#include "scene/SpectrumView.h"

#include <functional>
#include <vector>

// Told of each point given (--point or --spectrum) that lies outside the
// spectral locus, where no light can be: by the spectrum's reference (FILE or
// FILE#NAME, fromFile true) or the option as given ("--point 0.8,0.8").
using TOutsideLocus = std::function<void(const QString& name, bool fromFile)>;

// The scene that the tool's options describe: the program's start state and
// option defaults, then the options and points given. The observer is
// --observer's, else a document's own, else 1931 2°; cie1931 is the loaded
// table (none when the observer needs none). Raises ELumicorError with the
// spectrum's message when a --spectrum file cannot be used. With spectra
// given, it receives the spectrum of each point (a document's and
// --spectrum's; empty for a typed point), so a saved document keeps them.
TScene RenderScene(const TObserverPtr& cie1931, const TCliRender& render, const TOutsideLocus& outsideLocus = {},
                   std::vector<TSpectrumRef>* spectra = nullptr);

// render --spectra: the spectra of the scene's points (spectra[i - 1] for
// point i) at the size given (600 x 400 unless --size says otherwise), none
// selected.
TSpectrumView RenderSpectraView(const TScene& scene, const std::vector<TSpectrumRef>& spectra,
                                const TCliRender& render);
