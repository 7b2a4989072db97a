#include "ItemReader.h"

#include "ErrorNumber.h"
#include "NumberFormat.h"
#include "ShiftJis.h"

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
