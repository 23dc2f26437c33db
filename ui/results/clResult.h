// clResult.h --- the results of one model run, held by a scenario (filled by the results model).
#pragma once

class clResult {};
