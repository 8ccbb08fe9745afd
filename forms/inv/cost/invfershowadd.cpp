/*
 * Sets up FinishBatchEntry under its own screen name for Farmatex batches.
 */
#include "invfershowadd.h"

invfershowadd::invfershowadd(QWidget* parent) : FinishBatchEntry(QStringLiteral("invfershowadd"), BatchKindId::Farmatex, parent) {}
