/*
 * Lets qpdf open the file and reports whether it is encrypted.
 */
#include "platform/ingesta/pdf/QpdfEncryption.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>

#include <exception>

namespace platform::pdf {

bool QpdfIsEncrypted(const std::string& path)
{
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        document.processFile(path.c_str());
        return document.isEncrypted();
    } catch (const QPDFExc& error) {
        // A file that needs a password fails to open, and that failure itself proves encryption.
        return error.getErrorCode() == qpdf_e_password;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace platform::pdf
