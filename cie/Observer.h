#pragma once
// A standard observer: its colour-matching functions x̄, ȳ, z̄ at equal steps
// of wavelength, as one immutable value that scenes and computations share.

#include <QString>

#include <memory>
#include <vector>

struct TCmfRecord {
    int Wavelength = 0; // nm
    double XBar = 0.0;
    double YBar = 0.0;
    double ZBar = 0.0;
    bool operator==(const TCmfRecord&) const = default;
};

struct TCmfValues {
    double XBar = 0.0;
    double YBar = 0.0;
    double ZBar = 0.0;
};

class TObserver {
public:
    // Records at first, first + step, ...; raises ELumicorError for no values
    // or a step below 1 nm. Path is the file it came from, empty for one made
    // in the program.
    TObserver(QString name, int first, int step, const std::vector<TCmfValues>& values, QString path = {});

    const QString& Name() const { return Name_; }
    int First() const { return First_; }
    int Step() const { return Step_; }
    int Last() const { return First_ + Step_ * (int(Records_.size()) - 1); }
    const std::vector<TCmfRecord>& Records() const { return Records_; }
    const QString& Path() const { return Path_; }

    // Between the first and the last wavelength, both included.
    bool Covers(double nm) const { return nm >= First_ && nm <= Last(); }
    // The record of a wavelength on the grid; none elsewhere.
    const TCmfRecord* At(int nm) const;
    // The values at any wavelength within the range, straight between the
    // neighbouring records; the end's values outside it.
    TCmfValues Interpolated(double nm) const;
    // Chromaticity of light of one wavelength on the grid, as 32-bit values
    // (the diagram has always drawn these). Raises EInvalidOp when the record
    // sums to zero, EMathError for a wavelength the table lacks.
    void LocusXY(int nm, float& x, float& y) const;
    // True when every value is zero: every chromaticity would be 0 / 0.
    bool IsZero() const;

    // The path it came from is not compared: the same table drawn from two
    // places draws the same picture.
    bool operator==(const TObserver& o) const
    {
        return Name_ == o.Name_ && First_ == o.First_ && Step_ == o.Step_ && Records_ == o.Records_;
    }

private:
    QString Name_;
    int First_ = 0;
    int Step_ = 1;
    std::vector<TCmfRecord> Records_;
    QString Path_;
};

using TObserverPtr = std::shared_ptr<const TObserver>;

// Chromaticity of one record, as TObserver::LocusXY gives it.
void LocusXYOf(const TCmfRecord& r, float& x, float& y);

// True when both hold the same observer (or neither holds one).
bool SameObserver(const TObserverPtr& a, const TObserverPtr& b);

// "No colour-matching table is loaded (cmf1931.dat): the diagram cannot be
// drawn", the words for a missing or all-zero observer.
QString NoObserverMessage();
// The observer held; raises ELumicorError with NoObserverMessage() when there
// is none or it is all zero.
const TObserver& RequireObserver(const TObserverPtr& observer);
