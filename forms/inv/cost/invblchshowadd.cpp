/*
 * Sets up FinishBatchEntry under its own screen name for Mercerise batches.
 */
#include "invblchshowadd.h"

invblchshowadd::invblchshowadd(QWidget* parent) : FinishBatchEntry(QStringLiteral("invblchshowadd"), BatchKindId::Mercerise, parent) {}
