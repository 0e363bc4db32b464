// The module's dialog templates (Resource.h names them), each one constant table.
#pragma once

#include "platform/ui/Dialog.h"

extern const DLGTEMPLATE kPropPageTemplate;            // IDD_PROPPAGE
extern const DLGTEMPLATE kMainDlgTemplate;             // IDD_MAINDLG
extern const DLGTEMPLATE kEditDateTimeTemplate;        // IDD_EDITDATETIME
extern const DLGTEMPLATE kEditGpsCoordTemplate;        // IDD_EDITGPSCOORD
extern const DLGTEMPLATE kEditMetadataTemplate;        // IDD_EDITMETADATA
extern const DLGTEMPLATE kEditMetaGeneralTemplate;     // IDD_EDITMETA_GENERAL
extern const DLGTEMPLATE kEditMetaExifGpsTemplate;     // IDD_EDITMETA_EXIFGPS
extern const DLGTEMPLATE kEditMetaIptcGeneralTemplate; // IDD_EDITMETA_IPTCGENERAL
extern const DLGTEMPLATE kEditMetaIptcImageTemplate;   // IDD_EDITMETA_IPTCIMAGE
