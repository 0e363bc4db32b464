/*
 * Provides the abstract value's run-time class record and its destructor.
 */
#include "kivlib/values/KivVar.h"

namespace KIVLib {

KIV_IMPLEMENT_RUNTIME_CLASS(CKivVar, CKivRefCounted)

CKivVar::~CKivVar() = default;

} // namespace KIVLib
