#pragma once
// Cramer's rule for one colour standard, shared by the plain conversion and the fill.

#include "cie/ColorStd.h"

// The cofactors, each a difference of two products of floats formed in double
// exactly as the plain formula forms it, and the determinant rounded to a float.
struct TCramer {
    double R1, R2, R3; // R = (X*R1 - Y*R2 + Z*R3) / D
    double G1, G2, G3; // G = (Y*G1 - X*G2 - Z*G3) / D
    double B1, B2, B3; // B = (X*B1 - Y*B2 + Z*B3) / D
    float D;

    explicit TCramer(const TColorStd& s)
    {
        const float xR = s.RedX, yR = s.RedY, xG = s.GreenX, yG = s.GreenY;
        const float xB = s.BlueX, yB = s.BlueY;
        const float zR = float(1.0 - xR - yR);
        const float zG = float(1.0 - xG - yG);
        const float zB = float(1.0 - xB - yB);
        D = float(double(xR) * yG * zB - double(xG) * yR * zB - double(xR) * yB * zG + double(xB) * yR * zG
                  + double(xG) * yB * zR - double(xB) * yG * zR);
        R1 = double(yG) * zB - double(yB) * zG;
        R2 = double(xG) * zB - double(xB) * zG;
        R3 = double(xG) * yB - double(xB) * yG;
        G1 = double(xR) * zB - double(xB) * zR;
        G2 = double(yR) * zB - double(yB) * zR;
        G3 = double(xR) * yB - double(xB) * yR;
        B1 = double(yR) * zG - double(yG) * zR;
        B2 = double(xR) * zG - double(xG) * zR;
        B3 = double(xR) * yG - double(xG) * yR;
    }
};
