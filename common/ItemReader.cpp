/*
 * Builds the text and number reads on ReadItem, so both consume one item and throw when none is
 * left.
 */
#include "common/ItemReader.h"

#include "common/ErrorNumber.h"
#include "common/NumberFormat.h"
#include "common/ShiftJis.h"

void ItemReader::throwPastEnd()
{
    throw AppError(ErrorNumber::InputPastEnd, "input past end of file");
}

QString ItemReader::ReadText()
{
    return ShiftJis::Decode(ReadItem());
}

double ItemReader::ReadNumber()
{
    return ParseNumber(ReadText());
}
