// Identifiers of the program's resources and of the setup window's controls.
// Kept to plain #defines: the resource compiler and the native build both read it.
#pragma once

#include "PlatformStrings.h"

// Dialog, string and icon identifiers. IDS_ABOUTBOX shares the string table with IDS_TEXT_TOO_LONG
// (0xF114) from the header included above, so a new string identifier must avoid that value too.
#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_SETUP 102
#define IDI_MAINFRAME 128
#define IDM_ABOUTBOX 0x0010

// The setup window's controls take values from 1002 upward with gaps, so a new control's value
// must be checked against this whole list, not only against the last one.
#define IDX_MODIFY_MMS 1002
#define IDX_MODIFY_EMAIL 1003
#define IDX_MODIFY_GPS 1004
#define IDX_MODIFY_SENDTO 1005
#define IDE_MMSC 1006
#define IDB_SAVE 1007
#define IDB_LOAD 1008
#define IDE_MMS_PROXY 1009
#define IDE_MMS_PORT 1010
#define IDE_MMS_USERNAME 1011
#define IDE_MMS_PASSWORD 1012
#define IDE_MMS_APN 1013
#define IDX_MODIFY_CELLULAR 1014
#define IDE_SMTP_SERVER 1015
#define IDE_SMTP_PORT 1016
#define IDE_CELL_PASSWORD 1017
#define IDE_MAIL_PASSWORD 1018
#define IDE_CELL_APN 1019
#define IDE_CELL_USERNAME 1020
#define IDE_OUTGOING_MAIL 1021
#define IDE_LON_DEGREE 1023
#define IDE_LON_MINUTE 1024
#define IDE_PHONE1 1029
#define IDE_PHONE2 1030
#define IDE_EMAIL1 1031
#define IDE_EMAIL2 1035
#define IDE_LON_SECOND 1036
#define IDE_LAT_DEGREE 1039
#define IDE_LAT_MINUTE 1042
#define IDE_LAT_SECOND 1043
// Each pair of opposite choices takes consecutive values: 1051–1052, 1053–1054 and 1055–1056.
#define IDO_WEST 1051
#define IDO_EAST 1052
#define IDO_NORTH 1053
#define IDO_SOUTH 1054
#define IDO_DATA_ON 1055
#define IDO_DATA_OFF 1056
// The instruction texts' values do not follow the numbers in their names: 6 is 1070, 5 is 1071,
// and 1069 is unused.
#define IDT_INSTRUCTION_HEADING 1064
#define IDT_INSTRUCTION_1 1065
#define IDT_INSTRUCTION_2 1066
#define IDT_INSTRUCTION_3 1067
#define IDT_INSTRUCTION_4 1068
#define IDT_INSTRUCTION_6 1070
#define IDT_INSTRUCTION_5 1071
#define IDT_INSTRUCTION_7 1072
