#include <QApplication>
#include <QLabel>

#include "frame/mainroutes.h"
#include "platform/formregistry.h"
#include "users/FrmUr_Manage.h"

#include <QPointer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The personal records window: modal over the main window, its result read before it goes.
    Routes().ShowPersonalRecords = [](Form& owner) { QPointer<FrmUr_Manage> w = FormInstance<FrmUr_Manage>(); w->Show(Modal, &owner); const int nRetVal = w ? w->m_nRetVal : 0; Unload(w); return nRetVal; };
    QLabel window(QStringLiteral("Quillora"));
    window.setWindowTitle(QStringLiteral("Quillora"));
    window.resize(640, 480);
    window.show();
    return app.exec();
}
