/*
 * Runs a print job against a PDF writer that fills a byte array in memory, and writes those bytes
 * to disk once the job has succeeded. writeReportPdf wraps the plan report as a callback;
 * printToPdf gives that callback a page device and returns the finished document or nothing. Where
 * no Qt application exists, printToPdf sets one up first and takes it down again before it
 * returns.
 */
#include "gui/print/pdf_output.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>

#include "core/base/file_io.h"
#include "gui/print/painter_page_device.h"

namespace domora::gui {
namespace {

// Without a window system (the command line) the fonts still come from fontconfig.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

void setUpPdfPage(QPdfWriter& writer, int resolution) {
    writer.setResolution(resolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

std::optional<QByteArray> printToPdf(const std::function<bool(PageDevice&)>& print) {
    std::optional<QGuiApplication> app;
    QtMessageHandler previous = nullptr;
    if (!QCoreApplication::instance()) {
        // A platform the user has set in the environment is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        previous = qInstallMessageHandler(quietMessages);
        // These are static because QGuiApplication keeps references to argc and argv, which must
        // stay valid as long as it exists.
        static int argc = 1;
        static char name[] = "domora";
        static char* argv[] = {name, nullptr};
        app.emplace(argc, argv);
    }
    QByteArray bytes;
    bool ok = false;
    {
        // The end of this block destroys the device, the writer and the buffer in that order. The
        // PDF is complete only when the writer has finished, so `bytes` must not be read inside
        // the block.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        setUpPdfPage(writer);
        writer.setCreator(QStringLiteral("Domora"));
        writer.setTitle(QStringLiteral("Velta Domora"));
        PainterPageDevice device(writer);
        ok = print(device) && !device.aborted();
    }
    if (app) {
        // The application ends while the quiet handler is still installed, so messages from its
        // teardown are filtered too.
        app.reset();
        qInstallMessageHandler(previous);
    }
    if (!ok)
        return std::nullopt;
    return bytes;
}

bool writeReportPdf(const std::filesystem::path& path, Workspace& workspace,
                    const ReportSections& sections, UserDialogue& dialogue) {
    const std::optional<QByteArray> pdf = printToPdf([&](PageDevice& device) {
        return runPlanReport(workspace.printer, &device, workspace, sections, dialogue);
    });
    return pdf && writeFileAtomically(path, std::string_view(pdf->constData(), std::size_t(pdf->size())));
}

} // namespace domora::gui
