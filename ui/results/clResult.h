// clResult.h --- the results of one engine run of a scenario or field, held by the scenario: the
// weekly nitrogen availability, nitrogen flows and mineralisation, mineral and organic-matter
// balances, and the two MINAS balances the program computes itself.
#pragma once

#include "results/Nav.h"
#include "results/clMinBal.h"
#include "results/clMinas.h"
#include "results/clNflow.h"
#include "results/clNmin.h"
#include "results/clOrgbal.h"

#include <memory>
#include <string>

class clCropRotation;
class CropPlan;

class clResult {
public:
    double OMbegin = 0; // soil organic matter at the start of the run, kg/ha
    double OMeind = 0;  // at the end of the run, kg/ha

    // The scenario or field this result belongs to: a back reference, not owned, valid while the
    // scenario lives. Set by the model run.
    clCropRotation* parent = nullptr;

    // Created empty on first read, the same object afterwards; a write replaces it.
    std::shared_ptr<clNmin> nMin();
    std::shared_ptr<clNflow> Nflow();
    std::shared_ptr<clMinBal> minbal();
    std::shared_ptr<clOrgbal> OMBal();
    std::shared_ptr<::Nav> Nav();
    void setNMin(std::shared_ptr<clNmin> v) { nMin_ = std::move(v); }
    void setNflow(std::shared_ptr<clNflow> v) { Nflow_ = std::move(v); }
    void setMinbal(std::shared_ptr<clMinBal> v) { minbal_ = std::move(v); }
    void setOMBal(std::shared_ptr<clOrgbal> v) { OMBal_ = std::move(v); }
    void setNav(std::shared_ptr<::Nav> v) { Nav_ = std::move(v); }

    // Empty until CalcMinas makes them; a read never creates one.
    const std::shared_ptr<clMinas>& MinasReal() const { return MinasReal_; }
    const std::shared_ptr<clMinas>& MinasForf() const { return MinasForf_; }
    void setMinasReal(std::shared_ptr<clMinas> v) { MinasReal_ = std::move(v); }
    void setMinasForf(std::shared_ptr<clMinas> v) { MinasForf_ = std::move(v); }

    // Fills the flat-rate and the refined MINAS balance anew from the cultures and fertilizations of
    // `parent` and the MINAS settings; nothing without a parent.
    void CalcMinas();

    // The levy per ha of an N surplus above the allowed N loss and a P2O5 surplus above the allowed
    // P2O5 loss (kg/ha), at the levy rates of this moment; a surplus of 0 or less costs nothing.
    double GetMinasCost(double kgN, double kgP) const;

    // The report's mineral-balance table: the actual N, P2O5 and K2O balance beside the refined and the
    // flat-rate MINAS balance, then the allowed losses, placement room, levy and MINAS particulars of
    // the scenario. Needs the MINAS balances and `parent`. Whole numbers (a half to the even
    // neighbour) but for the organic-matter build-up, shown in full. `leachsens` does not change it.
    std::string HTMLBalances(bool leachsens) const;

    // The time charts of this result drawn into `cp`, beside the comparison scenario `altScen` when
    // given (views/ResultCharts.h): N availability and uptake, mineral N, leaching, organic matter.
    void DrawNAv(CropPlan& cp, clCropRotation* altScen = nullptr);
    void DrawNmin(CropPlan& cp, clCropRotation* altScen = nullptr);
    void DrawNLeach(CropPlan& cp, clCropRotation* altScen = nullptr);
    void DrawOrganic(CropPlan& cp, clCropRotation* altScen = nullptr);

private:
    std::shared_ptr<clNmin> nMin_;
    std::shared_ptr<clNflow> Nflow_;
    std::shared_ptr<clMinBal> minbal_;
    std::shared_ptr<clOrgbal> OMBal_;
    std::shared_ptr<::Nav> Nav_;
    std::shared_ptr<clMinas> MinasReal_;
    std::shared_ptr<clMinas> MinasForf_;
};
