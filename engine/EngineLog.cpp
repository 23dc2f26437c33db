// EngineLog.cpp --- the engine's log file.
#include "EngineLog.h"

#include <iostream>

namespace kavrrun {

bool EngineLog::create(const std::string& path)
{
    close();
    file_.open(path, std::ios::binary | std::ios::trunc);
    if (!file_.is_open())
        std::cerr << "kavrrun: cannot create the log " << path << "; running without a log\n";
    return file_.is_open();
}

void EngineLog::line(const std::string& text)
{
    if (!file_.is_open())
        return;
    file_ << text << "\r\n";
    file_.flush();
}

void EngineLog::close()
{
    if (file_.is_open())
        file_.close();
}

} // namespace kavrrun
