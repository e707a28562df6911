#pragma once
// Identifiers of the resources in Wingdock.rc, shared by the resource script and the code.

#define IDI_WINGDOCK 1       // the program's icon (executable and every window)
#define IDC_WINGDOCK_HAND 2  // the hand cursor over click regions
#define IDP_INTRO 10         // intro window picture (PNG, RCDATA)
#define IDP_INSTALL_FS9 11   // FS2004 install window picture (PNG, RCDATA)
#define IDP_INSTALL_FSX 12   // FSX install window picture (PNG, RCDATA)

// The same pictures drawn for 125%, 150%, 175% and 200% display scaling (120, 144, 168
// and 192 DPI): the 100% picture's id plus 100 for each step.
#define IDP_INTRO_125 110
#define IDP_INSTALL_FS9_125 111
#define IDP_INSTALL_FSX_125 112
#define IDP_INTRO_150 210
#define IDP_INSTALL_FS9_150 211
#define IDP_INSTALL_FSX_150 212
#define IDP_INTRO_175 310
#define IDP_INSTALL_FS9_175 311
#define IDP_INSTALL_FSX_175 312
#define IDP_INTRO_200 410
#define IDP_INSTALL_FS9_200 411
#define IDP_INSTALL_FSX_200 412

// The dialog of installed add-ons and its controls.
#define IDD_INSTALLED_ADDONS 20
#define IDC_ADDON_LIST 1001
#define IDC_REMOVE 1002
#define IDC_NONE_FOUND 1003

