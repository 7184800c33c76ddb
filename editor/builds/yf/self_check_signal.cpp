/*
 * Gives the YF link a self-check announcement that does nothing with the reply.
 */
#include "self_check_signal.h"

void SelfCheckSignal::AnnounceSelfCheck(const QByteArray&) {}
