#pragma once

#include <QDate>
#include <QString>

// Title, authors, information, copyright and creation date of a work.
struct WorkInfo
{
    // Dates are stored as whole days since 30 December 1899.
    static constexpr int DefaultDayNumber = 42736; // 1 January 2017

    QString title;
    QString authors;
    QString info;
    QString copyright;
    QDate date = fromDayNumber(DefaultDayNumber);

    static QDate dayZero() { return QDate(1899, 12, 30); }
    static QDate fromDayNumber(qint64 day) { return dayZero().addDays(day); }
    static qint64 toDayNumber(const QDate &date) { return dayZero().daysTo(date); }

    bool operator==(const WorkInfo &o) const
    {
        return title == o.title && authors == o.authors && info == o.info
               && copyright == o.copyright && date == o.date;
    }
};
