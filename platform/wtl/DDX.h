// Stands in for WTL's dialog data exchange (atlddx.h): CWinDataExchange<T>, a base of a dialog
// class T (derived from CWindow), and the BEGIN_DDX_MAP ... END_DDX_MAP macros that write T's
// DoDataExchange(bSaveAndValidate, nCtlID):
//
//   BEGIN_DDX_MAP(CCoordDlg)
//       DDX_RADIO(IDC_NONE, m_nMode)
//       DDX_UINT_RANGE(IDC_DEGREES, m_nDegrees, 0, 180)
//       DDX_FLOAT_RANGE(IDC_SECONDS, m_dSeconds, 0, 60)
//   END_DDX_MAP()
//
// DoDataExchange(DDX_LOAD) writes the members to the controls, DoDataExchange(DDX_SAVE) reads
// them back and validates the ranges; with nCtlID (not (UINT)-1) only the entries of that
// control run. Entries run in map order and the first text, integer or number that fails stops
// the exchange with FALSE (DDX_CONTROL, DDX_CHECK and DDX_RADIO cannot fail). A failure calls
// T's OnDataExchangeError (the control's text could not be read or written) or
// OnDataValidateError (read, but out of range or too long, with the data in an _XData); the
// defaults beep (MessageBeep 0xFFFFFFFF) and give the control the focus. T may define its own.
//
// Numbers are read as WTL reads them: an integer through GetDlgItemInt (a failed read leaves
// the member 0); a float or double from the first 31 characters of the text, blanks and tabs
// skipped before, strtod, blanks and tabs allowed after and nothing else, and a result of 0
// refused unless the text (after the blanks) begins with "0". They are written with "%.*g" at
// FLT_DIG or DBL_DIG (15) digits unless a precision is given. A deviation: a range check refuses
// NaN (the reader takes "nan" as strtod does), where WTL's comparison lets it through.
#pragma once

#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "platform/atl/CStringA.h"
#include "platform/atl/CWindow.h"
#include "platform/ui/MessageBeep.h"
#include "platform/ui/controls/ButtonControl.h"

constexpr BOOL DDX_LOAD = FALSE; // members to controls
constexpr BOOL DDX_SAVE = TRUE;  // controls to members, validated

// The kind of the data an OnDataValidateError is given.
enum _XDataType {
    ddxDataNull = 0,   // no data
    ddxDataText = 1,   // textData: a text longer than allowed
    ddxDataInt = 2,    // intData: an integer out of range
    ddxDataFloat = 3,  // floatData: a float out of range
    ddxDataDouble = 4, // floatData: a double out of range
};

struct _XTextData
{
    int nLength;    // the text's length
    int nMaxLength; // the most allowed
};

struct _XIntData
{
    LONG nVal; // the value read
    LONG nMin;
    LONG nMax;
};

struct _XFloatData
{
    double nVal; // the value read
    double nMin;
    double nMax;
};

struct _XData
{
    _XDataType nDataType;
    union {
        _XTextData textData;
        _XIntData intData;
        _XFloatData floatData;
    };
};

#define BEGIN_DDX_MAP(thisClass)                                                            \
    BOOL DoDataExchange(BOOL bSaveAndValidate = FALSE, UINT nCtlID = static_cast<UINT>(-1)) \
    {                                                                                       \
        (void)bSaveAndValidate;                                                             \
        (void)nCtlID;

// Whether the entry of control nID takes part in this exchange.
#define KIV_DDX_ENTRY(nID) (nCtlID == static_cast<UINT>(-1) || nCtlID == static_cast<UINT>(nID))

#define KIV_DDX_OR_FAIL(nID, call) \
    if (KIV_DDX_ENTRY(nID)) {      \
        if (!(call))               \
            return FALSE;          \
    }

// Texts: var is a char array (its size bounds the read) or a CStringA; _LEN limits its length.
#define DDX_TEXT(nID, var) KIV_DDX_OR_FAIL(nID, DDX_Text(nID, var, sizeof(var), bSaveAndValidate))
#define DDX_TEXT_LEN(nID, var, len) KIV_DDX_OR_FAIL(nID, DDX_Text(nID, var, sizeof(var), bSaveAndValidate, TRUE, len))
// Integers, signed or unsigned, with an inclusive range when given.
#define DDX_INT(nID, var) KIV_DDX_OR_FAIL(nID, DDX_Int(nID, var, TRUE, bSaveAndValidate))
#define DDX_INT_RANGE(nID, var, min, max) \
    KIV_DDX_OR_FAIL(nID, DDX_Int(nID, var, TRUE, bSaveAndValidate, TRUE, min, max))
#define DDX_UINT(nID, var) KIV_DDX_OR_FAIL(nID, DDX_Int(nID, var, FALSE, bSaveAndValidate))
#define DDX_UINT_RANGE(nID, var, min, max) \
    KIV_DDX_OR_FAIL(nID, DDX_Int(nID, var, FALSE, bSaveAndValidate, TRUE, min, max))
// Floats and doubles, with an inclusive range and the digits written when given.
#define DDX_FLOAT(nID, var) KIV_DDX_OR_FAIL(nID, DDX_Float(nID, var, bSaveAndValidate))
#define DDX_FLOAT_RANGE(nID, var, min, max) KIV_DDX_OR_FAIL(nID, DDX_Float(nID, var, bSaveAndValidate, TRUE, min, max))
#define DDX_FLOAT_P(nID, var, precision) \
    KIV_DDX_OR_FAIL(nID, DDX_Float(nID, var, bSaveAndValidate, FALSE, 0, 0, precision))
#define DDX_FLOAT_P_RANGE(nID, var, min, max, precision) \
    KIV_DDX_OR_FAIL(nID, DDX_Float(nID, var, bSaveAndValidate, TRUE, min, max, precision))
// A window object for the control: subclassed (a CWindowImpl) or given the handle, once.
#define DDX_CONTROL(nID, obj) \
    if (KIV_DDX_ENTRY(nID))   \
        DDX_Control(nID, obj, bSaveAndValidate);
#define DDX_CONTROL_HANDLE(nID, obj) \
    if (KIV_DDX_ENTRY(nID))          \
        DDX_Control_Handle(nID, obj, bSaveAndValidate);
// A check box's state (int: BST_*, bool: checked), and the index of the checked button of the
// radio group that begins at nID (-1 when none is checked).
#define DDX_CHECK(nID, var) \
    if (KIV_DDX_ENTRY(nID)) \
        DDX_Check(nID, var, bSaveAndValidate);
#define DDX_RADIO(nID, var) \
    if (KIV_DDX_ENTRY(nID)) \
        DDX_Radio(nID, var, bSaveAndValidate);

#define END_DDX_MAP() \
    return TRUE;      \
    }

template <class T>
class CWinDataExchange
{
public:
    // The defaults of the error handlers: a beep, and the focus to the control.
    void OnDataExchangeError(UINT nCtrlID, BOOL /*bSave*/)
    {
        ::MessageBeep(static_cast<UINT>(-1));
        ::SetFocus(Self()->GetDlgItem(static_cast<int>(nCtrlID)));
    }
    void OnDataValidateError(UINT nCtrlID, BOOL /*bSave*/, _XData& /*data*/)
    {
        ::MessageBeep(static_cast<UINT>(-1));
        ::SetFocus(Self()->GetDlgItem(static_cast<int>(nCtrlID)));
    }

    // Text into or out of a buffer of cbSize bytes: a text that does not fit fails the read.
    BOOL DDX_Text(UINT nID, LPSTR lpstrText, int cbSize, BOOL bSave, BOOL bValidate = FALSE, int nLength = 0)
    {
        T* pT = Self();
        BOOL bSuccess = TRUE;
        if (bSave) {
            HWND control = pT->GetDlgItem(static_cast<int>(nID));
            const int copied = ::GetWindowTextA(control, lpstrText, cbSize);
            if (copied < ::GetWindowTextLengthA(control))
                bSuccess = FALSE;
        } else {
            bSuccess = pT->SetDlgItemText(static_cast<int>(nID), lpstrText);
        }
        if (!bSuccess) {
            pT->OnDataExchangeError(nID, bSave);
            return FALSE;
        }
        if (bSave && bValidate)
            return ValidateLength(nID, static_cast<int>(std::strlen(lpstrText)), nLength);
        return TRUE;
    }
    BOOL DDX_Text(UINT nID, CStringA& strText, int /*cbSize*/, BOOL bSave, BOOL bValidate = FALSE, int nLength = 0)
    {
        T* pT = Self();
        BOOL bSuccess = TRUE;
        if (bSave) {
            HWND control = pT->GetDlgItem(static_cast<int>(nID));
            const int length = ::GetWindowTextLengthA(control);
            char* buffer = strText.GetBufferSetLength(length);
            const int copied = ::GetWindowTextA(control, buffer, length + 1);
            strText.ReleaseBuffer(copied);
            if (copied < length)
                bSuccess = FALSE;
        } else {
            bSuccess = pT->SetDlgItemText(static_cast<int>(nID), strText);
        }
        if (!bSuccess) {
            pT->OnDataExchangeError(nID, bSave);
            return FALSE;
        }
        if (bSave && bValidate)
            return ValidateLength(nID, strText.GetLength(), nLength);
        return TRUE;
    }

    // An integer through GetDlgItemInt / SetDlgItemInt; the limits take the member's type.
    template <class Type>
    BOOL DDX_Int(UINT nID, Type& nVal, BOOL bSigned, BOOL bSave, BOOL bValidate = FALSE,
                 typename std::common_type<Type>::type nMin = 0, typename std::common_type<Type>::type nMax = 0)
    {
        static_assert(std::is_integral<Type>::value, "DDX_Int exchanges integers");
        T* pT = Self();
        BOOL bSuccess = TRUE;
        if (bSave)
            nVal = static_cast<Type>(pT->GetDlgItemInt(static_cast<int>(nID), &bSuccess, bSigned));
        else
            bSuccess = pT->SetDlgItemInt(static_cast<int>(nID), static_cast<UINT>(nVal), bSigned);
        if (!bSuccess) {
            pT->OnDataExchangeError(nID, bSave);
            return FALSE;
        }
        if (bSave && bValidate && (nVal < nMin || nVal > nMax)) {
            _XData data{};
            data.nDataType = ddxDataInt;
            data.intData.nVal = static_cast<LONG>(nVal);
            data.intData.nMin = static_cast<LONG>(nMin);
            data.intData.nMax = static_cast<LONG>(nMax);
            pT->OnDataValidateError(nID, bSave, data);
            return FALSE;
        }
        return TRUE;
    }

    BOOL DDX_Float(UINT nID, float& nVal, BOOL bSave, BOOL bValidate = FALSE, float nMin = 0.F, float nMax = 0.F,
                   int nPrecision = FLT_DIG)
    {
        return ExchangeNumber(nID, nVal, bSave, bValidate, nMin, nMax, nPrecision, ddxDataFloat,
                              [&nVal](double read) { nVal = static_cast<float>(read); });
    }
    BOOL DDX_Float(UINT nID, double& nVal, BOOL bSave, BOOL bValidate = FALSE, double nMin = 0., double nMax = 0.,
                   int nPrecision = DBL_DIG)
    {
        return ExchangeNumber(nID, nVal, bSave, bValidate, nMin, nMax, nPrecision, ddxDataDouble,
                              [&nVal](double read) { nVal = read; });
    }

    // WTL's number reader: true when the whole text is one number (see the head of this file).
    static bool _AtlSimpleFloatParse(LPCSTR lpszText, double& d)
    {
        while (*lpszText == ' ' || *lpszText == '\t')
            ++lpszText;
        const char first = lpszText[0];
        char* end = nullptr;
        d = std::strtod(lpszText, &end);
        if (d == 0.0 && first != '0')
            return false;
        while (*end == ' ' || *end == '\t')
            ++end;
        return *end == '\0';
    }

    // Subclasses the control with a window object (a CWindowImpl) the first time the controls
    // are written to; later exchanges leave it be.
    template <class TControl>
    void DDX_Control(UINT nID, TControl& ctrl, BOOL bSave)
    {
        if (!bSave && ctrl.m_hWnd == nullptr)
            ctrl.SubclassWindow(Self()->GetDlgItem(static_cast<int>(nID)));
    }
    // Gives a wrapper (a CWindow) the control's handle, the first time the controls are written.
    template <class TControl>
    void DDX_Control_Handle(UINT nID, TControl& ctrl, BOOL bSave)
    {
        if (!bSave && ctrl.m_hWnd == nullptr)
            ctrl = Self()->GetDlgItem(static_cast<int>(nID));
    }

    // A check box: BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE; a value outside them is
    // written (and kept) as BST_UNCHECKED.
    void DDX_Check(UINT nID, int& nValue, BOOL bSave)
    {
        HWND control = Self()->GetDlgItem(static_cast<int>(nID));
        if (bSave) {
            nValue = static_cast<int>(::SendMessageA(control, BM_GETCHECK, 0, 0));
        } else {
            if (nValue < 0 || nValue > 2)
                nValue = 0;
            ::SendMessageA(control, BM_SETCHECK, static_cast<WPARAM>(nValue), 0);
        }
    }
    // A two-state check box; the indeterminate state reads as false.
    void DDX_Check(UINT nID, bool& bCheck, BOOL bSave)
    {
        int nValue = bCheck ? 1 : 0;
        DDX_Check(nID, nValue, bSave);
        if (bSave)
            bCheck = nValue == 1;
    }

    // The radio group that begins at nID and runs to the next WS_GROUP control: its radio
    // buttons (other controls on the way are skipped) are numbered from 0, and nValue is the one
    // checked; -1 when none is, and written so, every button unchecked.
    void DDX_Radio(UINT nID, int& nValue, BOOL bSave)
    {
        HWND control = Self()->GetDlgItem(static_cast<int>(nID));
        if (control == nullptr)
            return;
        if (bSave)
            nValue = -1;
        int button = 0;
        do {
            if ((::SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0) {
                if (bSave) {
                    if (nValue == -1 && ::SendMessageA(control, BM_GETCHECK, 0, 0) != 0)
                        nValue = button;
                } else {
                    ::SendMessageA(control, BM_SETCHECK, button == nValue ? BST_CHECKED : BST_UNCHECKED, 0);
                }
                ++button;
            }
            control = ::GetWindow(control, GW_HWNDNEXT);
        } while (control != nullptr && (::GetWindowLongPtrA(control, GWL_STYLE) & WS_GROUP) == 0);
    }

private:
    T* Self() { return static_cast<T*>(this); }

    BOOL ValidateLength(UINT nID, int length, int nLength)
    {
        if (length <= nLength)
            return TRUE;
        _XData data{};
        data.nDataType = ddxDataText;
        data.textData.nLength = length;
        data.textData.nMaxLength = nLength;
        Self()->OnDataValidateError(nID, TRUE, data);
        return FALSE;
    }

    template <class Store>
    BOOL ExchangeNumber(UINT nID, double value, BOOL bSave, BOOL bValidate, double nMin, double nMax, int nPrecision,
                        _XDataType kind, Store store)
    {
        T* pT = Self();
        constexpr int kBuffer = 32; // the text read is at most 31 characters
        char text[kBuffer] = {};
        BOOL bSuccess = TRUE;
        if (bSave) {
            pT->GetDlgItemText(static_cast<int>(nID), text, kBuffer);
            double read = 0;
            if (_AtlSimpleFloatParse(text, read)) {
                store(read);
                value = kind == ddxDataFloat ? static_cast<float>(read) : read;
            } else {
                bSuccess = FALSE;
            }
        } else {
            std::snprintf(text, sizeof text, "%.*g", nPrecision, value);
            bSuccess = pT->SetDlgItemText(static_cast<int>(nID), text);
        }
        if (!bSuccess) {
            pT->OnDataExchangeError(nID, bSave);
            return FALSE;
        }
        if (bSave && bValidate && !(value >= nMin && value <= nMax)) {
            _XData data{};
            data.nDataType = kind;
            data.floatData.nVal = value;
            data.floatData.nMin = nMin;
            data.floatData.nMax = nMax;
            pT->OnDataValidateError(nID, bSave, data);
            return FALSE;
        }
        return TRUE;
    }
};
