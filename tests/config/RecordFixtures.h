// Records the tests share. The worked example is the record whose image
// WorkedExampleImage() spells out byte by byte.
#pragma once

#include "SetupSettings.h"

// Mms and Gps on, the other three sections off; MMS APN "abc", MMS Port "80"; longitude W
// 113 15 20; latitude N 22 33 44; Cellular Data OFF.
inline SetupSettings WorkedExample()
{
    SetupSettings settings;
    settings.m_bModifyMms = 1;
    settings.m_bModifyGps = 1;
    settings.m_strMmsApn = "abc";
    settings.m_strMmsPort = "80";
    settings.m_nLonSide = 1;
    settings.m_strLonDegree = "113";
    settings.m_strLonMinute = "15";
    settings.m_strLonSecond = "20";
    settings.m_nLatSide = 0;
    settings.m_strLatDegree = "22";
    settings.m_strLatMinute = "33";
    settings.m_strLatSecond = "44";
    settings.m_nCellularData = 1;
    return settings;
}
