// A text field that prints the input method's name, as Quillora reads it, each time it
// changes; the driven input-method test focuses it and switches input methods.
#include "platform/inputmethod.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLineEdit field;
    field.setWindowTitle(QStringLiteral("imeprobe"));
    field.resize(300, 40);
    field.show();
    QString last = QStringLiteral("<none>");
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const QString name = CurrentInputMethodName();
        if (name != last) {
            last = name;
            std::printf("name=%s\n", name.toUtf8().constData());
            std::fflush(stdout);
        }
    });
    timer.start(200);
    return app.exec();
}
