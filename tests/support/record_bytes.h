#pragma once
// Record-store bytes built straight from the file layouts, for the tests and the benchmarks that
// must write a file the store's own writer would not (damaged, or of a chosen style).
#include <QByteArray>
#include <QtEndian>
#include <cstring>

inline QByteArray TrainingBytes(double day, float speed, float rate, const QByteArray& lesson,
                                qint16 style)
{
    QByteArray out(18, '\0');
    quint64 d;
    quint32 s, r;
    std::memcpy(&d, &day, 8);
    std::memcpy(&s, &speed, 4);
    std::memcpy(&r, &rate, 4);
    qToLittleEndian(d, out.data());
    qToLittleEndian(s, out.data() + 8);
    qToLittleEndian(r, out.data() + 12);
    qToLittleEndian(static_cast<quint16>(lesson.size()), out.data() + 16);
    out += lesson;
    char tail[2];
    qToLittleEndian(style, tail);
    out.append(tail, 2);
    return out;
}

inline QByteArray MistakeBytes(const QByteArray& word, qint16 amount)
{
    QByteArray out(2, '\0');
    qToLittleEndian(static_cast<quint16>(word.size()), out.data());
    out += word;
    char tail[2];
    qToLittleEndian(amount, tail);
    out.append(tail, 2);
    return out;
}
