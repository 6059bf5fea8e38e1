#pragma once

#include <QValidator>

// The program-user name and password fields: typed letters become lower case, and only
// "abcdefghijklmnopqrstuvwxyz0123456789" is accepted.
class ProgramUserValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = input.toLower();
        for (QChar c : input)
            if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')))
                return Invalid;
        return Acceptable;
    }
};
