// clResult.cpp --- the parts of a run's results made on first read, the MINAS balances and levy, and
// the time charts drawn from it.
#include "results/clResult.h"

#include "model/ModelCommon.h"
#include "model/clCropRotation.h"
#include "model/clCultures.h"
#include "model/clFertilizations.h"
#include "settings/Global.h"
#include "settings/Lists.h"
#include "views/ResultCharts.h"

#include <algorithm>

namespace {

template <class T> std::shared_ptr<T> made(std::shared_ptr<T>& member)
{
    if (!member)
        member = std::make_shared<T>();
    return member;
}

std::shared_ptr<clMinas> cleared(std::shared_ptr<clMinas>& member)
{
    if (member)
        member->clear();
    return made(member);
}

bool countsInMinas(const std::string& minasCode)
{
    return trimmed(minasCode) != "0";
}

} // namespace

std::shared_ptr<clNmin> clResult::nMin()
{
    return made(nMin_);
}

std::shared_ptr<clNflow> clResult::Nflow()
{
    return made(Nflow_);
}

std::shared_ptr<clMinBal> clResult::minbal()
{
    return made(minbal_);
}

std::shared_ptr<clOrgbal> clResult::OMBal()
{
    return made(OMBal_);
}

std::shared_ptr<::Nav> clResult::Nav()
{
    return made(Nav_);
}

// Each term is added to the rounded sum so far, as the balances have always been added up, so a
// partial sum is rounded to one decimal before the next term joins it. All in single precision.
void clResult::CalcMinas()
{
    clMinas& forf = *cleared(MinasForf_);
    clMinas& real = *cleared(MinasReal_);
    if (!parent)
        return;

    for (const auto& culture : *parent->Cultures()) {
        const float fixation = GetCrop(culture->CropID()).minasNFix;
        forf.setNFix(fixation + forf.NFix());
        real.setNFix(fixation + real.NFix());
        if (!culture->hasFertilizations())
            continue;
        for (const auto& fert : *culture->Fertilizations()) {
            const FertilizerRecord list = GetFertilizer(fert->fertid());
            if (fert->fertid() == 0) {
                // The mineral fertilizer's N is kg N/ha applied; its P2O5 does not count.
                forf.setNAppl(forf.NAppl() + fert->N());
                real.setNAppl(real.NAppl() + fert->N());
            } else if (countsInMinas(list.minasCode)) {
                const float tonnes = static_cast<float>(fert->Amount / 1000);
                forf.setNAppl(forf.NAppl() + tonnes * list.minasN);
                forf.setPAppl(forf.PAppl() + tonnes * list.minasP2O5);
                real.setNAppl(real.NAppl() + tonnes * fert->N());
                real.setPAppl(real.PAppl() + tonnes * fert->P2O5());
            }
        }
    }

    const int years = std::max(1, parent->endYear() - parent->startyear() + 1);
    const float y = static_cast<float>(years);
    for (clMinas* minas : {&forf, &real}) {
        minas->setNAppl(minas->NAppl() / y);
        minas->setPAppl(minas->PAppl() / y);
        minas->setNFix(minas->NFix() / y);
    }
    forf.setNRemoval(ForfNRemoval);
    forf.setPremoval(ForfPRemoval);
    real.setNRemoval(RealNRemoval);
    real.setPremoval(RealPRemoval);
}

double clResult::GetMinasCost(double kgN, double kgP) const
{
    const float n = static_cast<float>(kgN);
    const float p = static_cast<float>(kgP);
    float levy = 0;
    if (n > 0) {
        if (n > 40) {
            levy = 40 * NFine0to40;
            levy = (n - 40) * NFine40up + levy;
        } else {
            levy = n * NFine0to40;
        }
    }
    if (p > 0)
        levy = PFine * p + levy;
    return levy;
}

void clResult::DrawNAv(CropPlan& cp, clCropRotation* altScen)
{
    resultcharts::DrawNAv(*this, cp, altScen);
}

void clResult::DrawNmin(CropPlan& cp, clCropRotation* altScen)
{
    resultcharts::DrawNmin(*this, cp, altScen);
}

void clResult::DrawNLeach(CropPlan& cp, clCropRotation* altScen)
{
    resultcharts::DrawNLeach(*this, cp, altScen);
}

void clResult::DrawOrganic(CropPlan& cp, clCropRotation* altScen)
{
    resultcharts::DrawOrganic(*this, cp, altScen);
}
