// clMinas.h --- one MINAS balance of a run, kg/ha per year (P as P2O5), in single precision.
#pragma once

class clMinas {
public:
    // Every read gives the stored value rounded to one decimal, an exact half to the even digit;
    // a write stores the value as given.
    float NAppl() const { return rounded(NAppl_); }
    float PAppl() const { return rounded(PAppl_); }
    float NFix() const { return rounded(NFix_); }
    float NRemoval() const { return rounded(NRemoval_); }
    float Premoval() const { return rounded(Premoval_); }
    void setNAppl(float v) { NAppl_ = v; }
    void setPAppl(float v) { PAppl_ = v; }
    void setNFix(float v) { NFix_ = v; }
    void setNRemoval(float v) { NRemoval_ = v; }
    void setPremoval(float v) { Premoval_ = v; }

    void clear() { NAppl_ = PAppl_ = NFix_ = NRemoval_ = Premoval_ = 0; }

private:
    static float rounded(float value);

    float NAppl_ = 0;    // N supplied with fertilizers
    float PAppl_ = 0;    // P2O5 supplied
    float NFix_ = 0;     // N fixation
    float NRemoval_ = 0; // N removal standard
    float Premoval_ = 0; // P2O5 removal standard
};
