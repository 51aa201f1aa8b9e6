/*
 * Lists each serial port Qt finds as one line of text: its system path, then its manufacturer and
 * its description when Qt knows them, each after two spaces.
 */
#include "link/QtSystemPorts.h"

#include <QSerialPortInfo>

namespace zw {

std::vector<std::string> systemSerialPorts()
{
    std::vector<std::string> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        QString line = info.systemLocation();
        if (!info.manufacturer().isEmpty()) line += "  " + info.manufacturer();
        if (!info.description().isEmpty()) line += "  " + info.description();
        ports.push_back(line.toStdString());
    }
    return ports;
}

} // namespace zw
