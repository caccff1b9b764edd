#pragma once
// The command line of lumicor-cli, parsed into plain values. Parsing touches no
// global state, so the tool's options are tested without running it.

#include "base/Color.h"
#include "base/Errors.h"
#include "base/ExportTypes.h"
#include "cie/ChromaticityPlane.h"
#include "cie/Colorimetry.h"
#include "cie/Observers.h"
#include "cie/Standards.h"
#include "cli/CliTable.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// A wrong option or value: the tool prints the message and the usage, exit status 2.
using ECliUsage = EUsageError;

using TCliStandard = TStandardId;
enum class TCliFill { None, Full, Gamut };

struct TCliPoint {
    bool FromSpectrum = false;
    float X = 0.0f;
    float Y = 0.0f;
    QString Label;
    QString Given; // --point's value as given
    QString SpectrumFile;
};

struct TCliRender {
    int Width = 400;
    int Height = 400;
    TCliStandard Standard = TCliStandard::NTSC;
    TColorStd Primaries = Rec709Std; // --primaries, checked; used when Standard is Custom
    TCliFill Fill = TCliFill::None;
    int LabelMode = 1;
    std::vector<TCliPoint> Points;
    std::optional<TColor> Background;
    std::optional<TColor> AxisColor;
    std::optional<TColor> PlotColor;
    std::optional<QString> XCaption;
    std::optional<QString> YCaption;
    bool Planckian = false;
    bool Daylight = false;
    bool WavelengthLabels = false;
    // --diagram: the CIE 1931 (x, y) or CIE 1976 (u', v') view; a document
    // keeps its own when none is given.
    std::optional<TPlaneKind> Diagram;
    // --observer; none: 1931 2°, or a document's own.
    std::optional<TObserverId> Observer;
    QString Output; // "-": standard output
    TImageFormat Format = TImageFormat::Png; // --type, else the output's extension; PNG for "-"
    std::optional<TImageFormat> Type; // --type
    QString Document; // --document: the plot to start from; empty for the start state
    QString SaveDocument; // --save-document: where the plot drawn is saved as a document
    // Which of size, standard, fill and labels were given: a document keeps
    // its own for the others.
    bool SizeGiven = false;
    bool StandardGiven = false;
    bool FillGiven = false;
    bool LabelsGiven = false;
    // --spectra: the spectra of the points (a document's, --spectrum's and
    // the files before the output) instead of the diagram.
    bool Spectra = false;
    int SpectrumScale = 0; // --normalise: 0 peak, 1 560 nm, 2 absolute
};

struct TCliCommand {
    enum class Kind { Help, Version, Xy, Render };
    Kind Command = Kind::Help;
    QString CmfPath; // empty: the default search
    TObserverId XyObserver = TObserverId::Cie1931_2; // xy --observer
    QStringList Files; // xy
    bool XyAll = false; // xy: every number of each spectrum, with a header row
    TWhitePoint XyWhite = TWhitePoint::E; // xy --all: for dominant wavelength and purity
    TTableFormat TableFormat = TTableFormat::Tsv; // --format
    bool TableHeader = true; // false: --no-header
    TCliRender Render;
};

constexpr int CliMaxSide = 10000;
// --spectra's picture without --size: wider than tall, as wavelengths need.
constexpr int CliSpectraWidth = 600;
constexpr int CliSpectraHeight = 400;
// The name of standard input (xy) and standard output (render).
inline const QString CliStandardStream = QStringLiteral("-");
// What --point takes for x and y: every chromaticity with a margin, and no
// number that only a decimal comma read as a list separator gives.
constexpr float CliMinCoordinate = -0.1f;
constexpr float CliMaxCoordinate = 1.1f;

// Raises ECliUsage for anything it cannot take.
TCliCommand ParseCommandLine(const QStringList& args);
// True for "--NAME" and "--NAME=VALUE" where NAME is one of the tool's options.
bool IsToolOption(const QString& word);
QString CliUsage();
