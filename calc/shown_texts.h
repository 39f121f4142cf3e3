#pragma once

// Marks a text that people read for Qt's translation tools, which take it
// for QT_TRANSLATE_NOOP(context, text); to the compiler it is the text. The
// core stays free of Qt: the windows translate these texts, ledbuck-calc
// prints them as they are. The captions and record prefixes are in the
// field table (design_fields.h).
#define LEDBUCK_SHOWN_TEXT(context, text) text
