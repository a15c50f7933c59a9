<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Kolvani</name>
    <message id="hoerenPart">
        <source>Teil %1</source>
        <translation>Part %1</translation>
    </message>
    <message id="lesenPart">
        <source>Teil %1</source>
        <translation>Part %1</translation>
    </message>
    <message id="schreibenPart">
        <source>Teil %1</source>
        <translation>Part %1</translation>
    </message>
    <message id="sprechenPart">
        <source>Teil %1</source>
        <translation>Part %1</translation>
    </message>
    <message id="sprachbausteinePart">
        <source>Teil %1</source>
        <translation>Part %1</translation>
    </message>
    <message id="message">
        <source>Nachricht</source>
        <translation>Message</translation>
    </message>
    <message id="networkErrorGeneric">
        <source>Etwas ist schiefgelaufen. Bitte versuchen Sie es erneut.</source>
        <translation>Something went wrong. Please try again.</translation>
    </message>
    <message id="networkErrorRateLimit">
        <source>Du hast es zu oft versucht. Warte kurz und versuche es erneut.</source>
        <translation>You’ve tried too many times. Wait a moment, then try again.</translation>
    </message>
    <message id="networkErrorServerUnavailable">
        <source>Server nicht erreichbar. Versuchen Sie es später erneut.</source>
        <translation>Server unavailable. Try again later.</translation>
    </message>
    <message id="networkErrorNoInternet">
        <source>Keine Verbindung. Prüfen Sie das Netzwerk und versuchen Sie es erneut.</source>
        <translation>No connection. Check your network and try again.</translation>
    </message>
    <message id="networkErrorTimeout">
        <source>Zeitüberschreitung. Prüfen Sie Ihre Verbindung.</source>
        <translation>Request timed out. Check your connection.</translation>
    </message>
    <message id="networkErrorServer">
        <source>Serverfehler. Versuchen Sie es später erneut.</source>
        <translation>Server error. Try again later.</translation>
    </message>
    <message id="networkErrorNotFound">
        <source>Ressource nicht gefunden.</source>
        <translation>Resource not found.</translation>
    </message>
    <message id="credentialStoreTimeout">
        <source>Der Passwortspeicher des Systems antwortet nicht. Bitte versuchen Sie es erneut.</source>
        <translation>The system’s password store is not responding. Please try again.</translation>
    </message>
    <message id="guestWritingQuotaExceeded">
        <source>Sie haben das Demo-Limit von 3 Schreiben-Einreichungen pro Stunde erreicht. Versuchen Sie es später erneut oder erstellen Sie ein Konto.</source>
        <translation>You have reached the demo limit of 3 writing submissions per hour. Try again later or create an account.</translation>
    </message>
    <message id="writingDailyLimit">
        <source>Sie haben Ihre 2 Schreiben-Korrekturen für heute verbraucht. Versuchen Sie es morgen erneut.</source>
        <translation>You have used your 2 Schreiben corrections for today. Try again tomorrow.</translation>
    </message>
    <message id="writingContentRequired">
        <source>Schreiben Sie Ihren Text, bevor Sie absenden.</source>
        <translation>Write your text before submitting.</translation>
    </message>
    <message id="authInvalidCredentials">
        <source>Ungültiger Identifikator oder Passwort.</source>
        <translation>Invalid identifier or password.</translation>
    </message>
    <message id="authEmailNotVerified">
        <source>Bitte bestätigen Sie Ihre E-Mail-Adresse. Bei Bedarf haben wir einen neuen Bestätigungslink gesendet.</source>
        <translation>Please verify your email to continue. If needed, we sent you a new verification link.</translation>
    </message>
    <message id="authSessionExpired">
        <source>Ihre Sitzung ist abgelaufen. Bitte melden Sie sich erneut an.</source>
        <translation>Your session has expired. Please sign in again.</translation>
    </message>
    <message id="authSessionRevoked">
        <source>Sie haben sich auf einem anderen Gerät angemeldet. Bitte melden Sie sich hier erneut an.</source>
        <translation>You signed in on another device. Please sign in again here.</translation>
    </message>
    <message id="authUnauthorized">
        <source>Nicht autorisiert. Bitte melden Sie sich erneut an.</source>
        <translation>Unauthorized. Please login again.</translation>
    </message>
    <message id="examDayNoPlaysLeft">
        <source>Diese Aufnahme wurde bereits abgespielt.</source>
        <translation>This recording has already been played.</translation>
    </message>
    <message id="listeningRemarkNothingToGrade">
        <source>Für diesen Teil gibt es nichts zu bewerten.</source>
        <translation>Nothing to grade for this part.</translation>
    </message>
    <message id="listeningRemarkNoCorrectAnswer">
        <source>Noch keine richtige Antwort. Hören Sie die Aufnahme erneut.</source>
        <translation>No correct answers yet. Listen to the recording again.</translation>
    </message>
    <message id="listeningRemarkLow">
        <source>Noch schwach: achten Sie auf jedes Detail in den Aussagen.</source>
        <translation>Low score: pay attention to each statement.</translation>
    </message>
    <message id="listeningRemarkProgress">
        <source>Guter Fortschritt: konzentrieren Sie sich auf Schlüsselwörter.</source>
        <translation>Good progress: focus on key words.</translation>
    </message>
    <message id="listeningRemarkSolid">
        <source>Solide Leistung: üben Sie weiter mit verschiedenen Texten.</source>
        <translation>Solid performance: keep practising with varied texts.</translation>
    </message>
    <message id="listeningRemarkVeryGood">
        <source>Sehr gute Leistung: Sie erfassen die Aussagen gut.</source>
        <translation>Very good: you understand the statements well.</translation>
    </message>
    <message id="listeningRemarkFullMarks">
        <source>Volle Punktzahl: alle Antworten sind richtig.</source>
        <translation>Full marks: all answers are correct.</translation>
    </message>
    <message id="listeningAudioTokenExpired">
        <source>Der Audio-Link ist abgelaufen. Bitte erneut abspielen.</source>
        <translation>This audio link expired. Please play again.</translation>
    </message>
    <message id="authAccountInactive">
        <source>Konto ist inaktiv. Bitte kontaktieren Sie Ihren Schuladministrator.</source>
        <translation>Account is inactive. Please contact your school administrator.</translation>
    </message>
    <message id="authIdentifierNotFound">
        <source>Identifikator nicht gefunden. Bitte überprüfen Sie Ihre E-Mail.</source>
        <translation>Identifier not found. Please check your email.</translation>
    </message>
    <message id="authUserNotFound">
        <source>Benutzer nicht gefunden. Bitte überprüfen Sie Ihr Reset-Token.</source>
        <translation>User not found. Please check your reset token.</translation>
    </message>
    <message id="authLoginFailed">
        <source>Anmeldung fehlgeschlagen</source>
        <translation>Login failed</translation>
    </message>
    <message id="authValidationError">
        <source>Datenvalidierungsfehler</source>
        <translation>Data validation error</translation>
    </message>
    <message id="validationPasswordMinEight">
        <source>Passwort muss mindestens 8 Zeichen haben</source>
        <translation>Password must be at least 8 characters</translation>
    </message>
    <message id="validationPasswordTooLong">
        <source>Das Passwort ist zu lang (höchstens 72 Byte).</source>
        <translation>The password is too long (72 bytes maximum).</translation>
    </message>
    <message id="validationPasswordNeedsUppercase">
        <source>Das Passwort muss mindestens einen Großbuchstaben enthalten.</source>
        <translation>The password must contain at least one uppercase letter.</translation>
    </message>
    <message id="validationPasswordNeedsDigit">
        <source>Das Passwort muss mindestens eine Ziffer enthalten.</source>
        <translation>The password must contain at least one digit.</translation>
    </message>
    <message id="validationPasswordNeedsSpecial">
        <source>Das Passwort muss mindestens ein Sonderzeichen enthalten (z. B. ! ? @ #).</source>
        <translation>The password must contain at least one special character (e.g. ! ? @ #).</translation>
    </message>
    <message id="authResetAlreadyRequested">
        <source>Passwort-Reset ist bereits in Bearbeitung. Bitte warten Sie, bevor Sie eine neue Anfrage stellen.</source>
        <translation>Password reset is already in process. Please wait before making a new request.</translation>
    </message>
    <message id="authPasswordUpdateFailed">
        <source>Passwort-Update fehlgeschlagen.</source>
        <translation>Password update failed.</translation>
    </message>
    <message id="authResetTokenExpired">
        <source>Das Reset-Token ist abgelaufen. Bitte fordern Sie eine neue Passwort-Reset an.</source>
        <translation>The reset token has expired. Please request a new password reset.</translation>
    </message>
    <message id="authNoResetProcess">
        <source>Kein Passwort-Reset in Bearbeitung.</source>
        <translation>No password reset in process.</translation>
    </message>
    <message id="authSamePassword">
        <source>Das neue Passwort muss sich vom alten Passwort unterscheiden.</source>
        <translation>The new password must be different from the old password.</translation>
    </message>
    <message id="authVerificationLinkExpired">
        <source>Der Bestätigungslink ist abgelaufen.</source>
        <translation>The verification link has expired.</translation>
    </message>
    <message id="authEmailAlreadyVerified">
        <source>Diese E-Mail ist bereits bestätigt. Bitte melden Sie sich an.</source>
        <translation>This email is already verified. Sign in.</translation>
    </message>
    <message id="authInvalidResetToken">
        <source>Ungültiges Token.</source>
        <translation>Invalid token.</translation>
    </message>
    <message id="authTokenRequired">
        <source>Reset-Token ist erforderlich.</source>
        <translation>Reset token is required.</translation>
    </message>
    <message id="authInvalidToken">
        <source>Ungültiges oder abgelaufenes Token.</source>
        <translation>Invalid or expired token.</translation>
    </message>
    <message id="authTimeoutError">
        <source>Anfrage-Timeout. Bitte versuchen Sie es erneut.</source>
        <translation>Request timeout. Please try again.</translation>
    </message>
    <message id="authServerUnavailableError">
        <source>Server nicht verfügbar. Bitte versuchen Sie es später erneut.</source>
        <translation>Server unavailable. Please try again later.</translation>
    </message>
    <message id="authServerError">
        <source>Serverfehler. Bitte versuchen Sie es später erneut.</source>
        <translation>Server error. Please try again later.</translation>
    </message>
    <message id="settingsProfileSaveFailed">
        <source>Profil konnte nicht aktualisiert werden. Bitte erneut versuchen.</source>
        <translation>Could not update profile. Please try again.</translation>
    </message>
    <message id="settingsPasswordChangeFailed">
        <source>Passwort konnte nicht geändert werden. Bitte erneut versuchen.</source>
        <translation>Could not change password. Please try again.</translation>
    </message>
    <message id="settingsInvalidCurrentPassword">
        <source>Aktuelles Passwort ist falsch</source>
        <translation>Current password is incorrect</translation>
    </message>
    <message id="routerPageNotFound">
        <source>Seite nicht gefunden</source>
        <translation>Page not found</translation>
    </message>
    <message id="routerGoBack">
        <source>Zurück</source>
        <translation>Back</translation>
    </message>
    <message id="routerGoHome">
        <source>Zur Startseite</source>
        <translation>Go to the home page</translation>
    </message>
    <message id="routePlaceholderTitle">
        <source>Diese Seite entsteht gerade</source>
        <translation>This page is being built</translation>
    </message>
    <message id="routePlaceholderBody">
        <source>Sie kommt mit einer der nächsten Versionen.</source>
        <translation>It comes with one of the next versions.</translation>
    </message>
    <message id="validationRequired">
        <source>Dieses Feld ist erforderlich</source>
        <translation>This field is required</translation>
    </message>
    <message id="validationEmailInvalid">
        <source>Bitte geben Sie eine gültige E-Mail ein</source>
        <translation>Please enter a valid email</translation>
    </message>
    <message id="validationPhoneInvalid">
        <source>Ungültige Telefonnummer.</source>
        <translation>Invalid phone number.</translation>
    </message>
    <message id="validationPasswordRequired">
        <source>Passwort ist erforderlich.</source>
        <translation>Password is required.</translation>
    </message>
    <message id="validationPasswordsDoNotMatch">
        <source>Passwörter stimmen nicht überein.</source>
        <translation>Passwords do not match.</translation>
    </message>
    <message id="validationPasswordTooShort">
        <source>Passwort muss mindestens 8 Zeichen haben</source>
        <translation>Password must be at least 8 characters</translation>
    </message>
    <message id="validationPasswordUppercase">
        <source>Das Passwort muss mindestens einen Großbuchstaben enthalten.</source>
        <translation>The password must contain at least one uppercase letter.</translation>
    </message>
    <message id="validationPasswordDigit">
        <source>Das Passwort muss mindestens eine Ziffer enthalten.</source>
        <translation>The password must contain at least one digit.</translation>
    </message>
    <message id="validationPasswordSpecial">
        <source>Das Passwort muss mindestens ein Sonderzeichen enthalten (z. B. ! ? @ #).</source>
        <translation>The password must contain at least one special character (e.g. ! ? @ #).</translation>
    </message>
    <message id="emptyStateNoData">
        <source>Wir bereiten Ihre Übungen vor. Kommen Sie gleich wieder oder ziehen Sie zum Aktualisieren.</source>
        <translation>We're preparing your exercises. Come back in a moment or pull to retry.</translation>
    </message>
    <message id="emptyStateNoConnection">
        <source>Keine Verbindung. Prüfen Sie das Netzwerk und versuchen Sie es erneut.</source>
        <translation>No connection. Check your network and try again.</translation>
    </message>
    <message id="emptyStateLoadFailed">
        <source>Etwas ist schiefgelaufen. Bitte versuchen Sie es erneut.</source>
        <translation>Something went wrong. Please try again.</translation>
    </message>
    <message id="emptyStateRetry">
        <source>Wiederholen</source>
        <translation>Retry</translation>
    </message>
    <message id="connectivityOffline">
        <source>Du bist offline – deine Antworten bleiben gespeichert und werden gesendet, sobald die Verbindung zurück ist.</source>
        <translation>You're offline — your answers are kept and sent when the connection returns.</translation>
    </message>
    <message id="connectivityBackOnline">
        <source>Wieder online – dein Fortschritt wird synchronisiert …</source>
        <translation>Back online — syncing your progress…</translation>
    </message>
    <message id="submissionSavedOnDevice">
        <source>Auf diesem Gerät gespeichert – wird gesendet, sobald die Verbindung zurück ist.</source>
        <translation>Saved on this device — it will be sent when the connection returns.</translation>
    </message>
    <message id="submissionSavedOnDeviceSendingSoon">
        <source>Auf diesem Gerät gespeichert – wird in Kürze erneut gesendet.</source>
        <translation>Saved on this device — it will be sent again shortly.</translation>
    </message>
    <message id="storedAttemptsNotRecovered">
        <source>Einige auf diesem Gerät gespeicherte Versuche waren beschädigt und konnten nicht wiederhergestellt werden.</source>
        <translation>Some attempts stored on this device were damaged and could not be recovered.</translation>
    </message>
    <message id="moduleConfigAttemptPending">
        <source>Wartet auf Versand</source>
        <translation>Waiting to be sent</translation>
    </message>
    <message id="moduleConfigAttemptSent">
        <source>Antwort gesendet</source>
        <translation>Answer submitted</translation>
    </message>
    <message id="moduleConfigUnknownDate">
        <source>Unbekanntes Datum</source>
        <translation>Unknown date</translation>
    </message>
    <message id="listeningHubSubtitle">
        <source>Wählen Sie einen Teil zum Hörtraining. Audio, Fragen, dann Ihre Punktzahl.</source>
        <translation>Choose a Teil to practise listening. Audio, questions, then your score.</translation>
    </message>
    <message id="listeningHubBadge">
        <source>Modul · Hörverständnis</source>
        <translation>Module · listening comprehension</translation>
    </message>
    <message id="listeningHubProgressLabel">
        <source>Fortschritt</source>
        <translation>Progress</translation>
    </message>
    <message id="listeningHubStateTitle">
        <source>Übungstyp</source>
        <translation>Exercise type</translation>
    </message>
    <message id="listeningConfigNotFound">
        <source>In Entwicklung</source>
        <translation>Under development</translation>
    </message>
    <message id="listeningConfigErrorTitle">
        <source>Netzwerkfehler</source>
        <translation>Network error</translation>
    </message>
    <message id="listeningConfigRetry">
        <source>Wiederholen</source>
        <translation>Retry</translation>
    </message>
    <message id="listeningConfigCardTitle">
        <source>Einstellung</source>
        <translation>Configuration</translation>
    </message>
    <message id="listeningConfigTraining">
        <source>Training</source>
        <translation>Training</translation>
    </message>
    <message id="listeningConfigTimed">
        <source>Zeitgesteuert</source>
        <translation>Timed</translation>
    </message>
    <message id="listeningConfigTrainingHint">
        <source>Nehmen Sie sich Zeit zum Üben.</source>
        <translation>Take your time to practice.</translation>
    </message>
    <message id="listeningConfigTimedHint">
        <source>Der Timer wird wie in der Prüfung aktiviert.</source>
        <translation>The timer will be enabled as in the exam.</translation>
    </message>
    <message id="listeningConfigHistory">
        <source>Verlauf</source>
        <translation>History</translation>
    </message>
    <message id="listeningConfigNoAttempts">
        <source>Keine Versuche aufgezeichnet</source>
        <translation>No attempts recorded</translation>
    </message>
    <message id="listeningConfigNoAttemptsHint">
        <source>Starten Sie Ihre erste Übung!</source>
        <translation>Start your first exercise!</translation>
    </message>
    <message id="listeningConfigStart">
        <source>Übung starten</source>
        <translation>Start exercise</translation>
    </message>
    <message id="listeningConfigDuration">
        <source>Dauer</source>
        <translation>Duration</translation>
    </message>
    <message id="authGuestSessionEndedTitle">
        <source>Demo-Sitzung beendet</source>
        <translation>Demo session ended</translation>
    </message>
    <message id="authGuestSessionEndedMessage">
        <source>Ihre Demo-Sitzung ist abgelaufen. Tippen Sie auf „Demo testen“, um erneut zu starten.</source>
        <translation>Your demo session has expired. Tap "Try the demo" to start again.</translation>
    </message>
    <message id="analyticsConsentTitle">
        <source>Helfen Sie uns, Kolvani zu verbessern</source>
        <translation>Help us improve Kolvani</translation>
    </message>
    <message id="analyticsConsentBody">
        <source>Wir nutzen anonyme Nutzungsstatistiken, um zu verstehen, welche Module Ihnen am meisten helfen. Sie können zustimmen oder ablehnen — die App funktioniert in beiden Fällen.</source>
        <translation>We use anonymous usage statistics to understand which modules help you most. You can accept or decline — the app works either way.</translation>
    </message>
    <message id="analyticsConsentAccept">
        <source>Statistiken akzeptieren</source>
        <translation>Accept analytics</translation>
    </message>
    <message id="analyticsConsentDecline">
        <source>Ablehnen</source>
        <translation>Decline</translation>
    </message>
    <message id="sprachbausteineGapHint">
        <source>Wählen…</source>
        <translation>Choose…</translation>
    </message>
    <message id="sprachbausteineResultGapLabel">
        <source>Lücke %1</source>
        <translation>Gap %1</translation>
    </message>
    <message id="sprachbausteineNoAnswer">
        <source>Keine Antwort</source>
        <translation>No answer</translation>
    </message>
    <message id="moduleResultAtThreshold">
        <source>genau an der Schwelle</source>
        <translation>right at the threshold</translation>
    </message>
    <message id="moduleResultBelowThreshold">
        <source>%1 Punkte unter der Schwelle</source>
        <translation>%1 points below the threshold</translation>
    </message>
    <message id="moduleResultAboveThreshold">
        <source>%1 Punkte über der Schwelle</source>
        <translation>%1 points above the threshold</translation>
    </message>
    <message id="moduleResultAcquired">
        <source>Dieser Teil ist erreicht</source>
        <translation>This part is acquired</translation>
    </message>
    <message id="moduleResultNotAcquired">
        <source>Dieser Teil ist noch nicht erreicht</source>
        <translation>This part is not acquired yet</translation>
    </message>
    <message id="moduleResultAttemptMeta">
        <source>Versuche %1 · %2</source>
        <translation>Attempts %1 · %2</translation>
    </message>
    <message id="prepTipsUnavailable">
        <source>Tipps sind gerade nicht verfügbar.</source>
        <translation>Tips are unavailable right now.</translation>
    </message>
    <message id="authWelcomeBack">
        <source>Willkommen zurück!</source>
        <translation>Welcome back!</translation>
    </message>
    <message id="authLoginSubtitle">
        <source>Melden Sie sich an, um Ihr Lernen fortzusetzen.</source>
        <translation>Sign in to continue your learning.</translation>
    </message>
    <message id="authEmailLabel">
        <source>E-Mail</source>
        <translation>Email</translation>
    </message>
    <message id="authEmailHint">
        <source>Geben Sie Ihre E-Mail ein</source>
        <translation>Enter your email</translation>
    </message>
    <message id="authPasswordLabel">
        <source>Passwort</source>
        <translation>Password</translation>
    </message>
    <message id="authPasswordHint">
        <source>Geben Sie Ihr Passwort ein</source>
        <translation>Enter your password</translation>
    </message>
    <message id="authForgotPasswordLink">
        <source>Passwort vergessen?</source>
        <translation>Forgot password?</translation>
    </message>
    <message id="authLoginButton">
        <source>Anmelden</source>
        <translation>Login</translation>
    </message>
    <message id="authNoAccountPrompt">
        <source>Noch kein Konto? </source>
        <translation>No account yet? </translation>
    </message>
    <message id="authCreateAccountLink">
        <source>Konto erstellen</source>
        <translation>Create account</translation>
    </message>
    <message id="authServerConnectionError">
        <source>Serververbindungsfehler</source>
        <translation>Server connection error</translation>
    </message>
    <message id="authNetworkError">
        <source>Netzwerkfehler</source>
        <translation>Network error</translation>
    </message>
    <message id="authLoginRateLimited">
        <source>Du hast dich zu oft angemeldet. Warte ein paar Minuten und versuche es erneut.</source>
        <translation>You’ve tried to sign in too many times. Wait a few minutes, then try again.</translation>
    </message>
    <message id="authHeroListen">
        <source>Hören</source>
        <translation>Listen</translation>
    </message>
    <message id="authHeroSpeak">
        <source>Sprechen</source>
        <translation>Speak</translation>
    </message>
    <message id="authHeroWrite">
        <source>Schreiben</source>
        <translation>Write</translation>
    </message>
    <message id="authHeroRead">
        <source>Lesen</source>
        <translation>Read</translation>
    </message>
    <message id="authForgotPasswordTitle">
        <source>Passwort vergessen</source>
        <translation>Forgot Password</translation>
    </message>
    <message id="authForgotPasswordSubtitle">
        <source>Geben Sie Ihre E-Mail ein, um das Passwort zurückzusetzen.</source>
        <translation>Enter your email to reset.</translation>
    </message>
    <message id="authHaveCodeLink">
        <source>Ich habe bereits einen Code</source>
        <translation>I already have a code</translation>
    </message>
    <message id="authSendCodeButton">
        <source>Code senden</source>
        <translation>Send Code</translation>
    </message>
    <message id="authRememberPasswordPrompt">
        <source>Erinnern Sie sich an Ihr Passwort?</source>
        <translation>Do you remember your password?</translation>
    </message>
    <message id="authResetPasswordTitle">
        <source>Passwort zurücksetzen</source>
        <translation>Reset Password</translation>
    </message>
    <message id="authResetPasswordSubtitle">
        <source>Geben Sie den per E-Mail erhaltenen Code und Ihr neues Passwort ein</source>
        <translation>Enter the code received by email and your new password</translation>
    </message>
    <message id="authResetCodeLabel">
        <source>Reset-Code</source>
        <translation>Reset Code</translation>
    </message>
    <message id="authResetCodeHint">
        <source>Geben Sie den per E-Mail erhaltenen Code ein</source>
        <translation>Enter the code received by email</translation>
    </message>
    <message id="authNewPasswordLabel">
        <source>Neues Passwort</source>
        <translation>New Password</translation>
    </message>
    <message id="authNewPasswordHint">
        <source>Geben Sie Ihr neues Passwort ein</source>
        <translation>Enter your new password</translation>
    </message>
    <message id="authConfirmPasswordLabel">
        <source>Passwort bestätigen</source>
        <translation>Confirm Password</translation>
    </message>
    <message id="authConfirmPasswordHint">
        <source>Bestätigen Sie Ihr neues Passwort</source>
        <translation>Confirm your new password</translation>
    </message>
    <message id="authResetButton">
        <source>Zurücksetzen</source>
        <translation>Reset</translation>
    </message>
    <message id="authResetEmailSent">
        <source>Passwort-Reset-E-Mail erfolgreich gesendet. Bitte überprüfen Sie Ihren Posteingang.</source>
        <translation>Password reset email sent successfully. Please check your inbox.</translation>
    </message>
    <message id="authPasswordResetSuccess">
        <source>Passwort erfolgreich zurückgesetzt.</source>
        <translation>Password reset successfully.</translation>
    </message>
    <message id="authResetCodeRequired">
        <source>Reset-Code ist erforderlich</source>
        <translation>Reset code is required</translation>
    </message>
    <message id="authPasswordResetFailed">
        <source>Passwort-Reset fehlgeschlagen</source>
        <translation>Password reset failed</translation>
    </message>
    <message id="registerTitle">
        <source>Konto erstellen</source>
        <translation>Create account</translation>
    </message>
    <message id="registerSubtitle">
        <source>Geben Sie Ihre Daten ein. Wir senden Ihnen eine E-Mail zur Bestätigung.</source>
        <translation>Fill in your details. We will send you an email to verify your address.</translation>
    </message>
    <message id="registerFirstNameLabel">
        <source>Vorname</source>
        <translation>First name</translation>
    </message>
    <message id="registerLastNameLabel">
        <source>Nachname</source>
        <translation>Last name</translation>
    </message>
    <message id="registerEmailLabel">
        <source>E-Mail</source>
        <translation>Email</translation>
    </message>
    <message id="registerEmailHint">
        <source>Geben Sie Ihre E-Mail ein</source>
        <translation>Enter your email</translation>
    </message>
    <message id="registerPhoneLabel">
        <source>Telefon</source>
        <translation>Phone</translation>
    </message>
    <message id="registerPhoneHint">
        <source>z. B. +237 6 12 34 56 78</source>
        <translation>e.g. +237 6 12 34 56 78</translation>
    </message>
    <message id="registerPasswordLabel">
        <source>Passwort</source>
        <translation>Password</translation>
    </message>
    <message id="registerPasswordHint">
        <source>Geben Sie Ihr Passwort ein</source>
        <translation>Enter your password</translation>
    </message>
    <message id="registerConfirmPasswordLabel">
        <source>Passwort bestätigen</source>
        <translation>Confirm Password</translation>
    </message>
    <message id="registerConfirmPasswordHint">
        <source>Bestätigen Sie Ihr neues Passwort</source>
        <translation>Confirm your new password</translation>
    </message>
    <message id="registerSubmit">
        <source>Konto erstellen</source>
        <translation>Create account</translation>
    </message>
    <message id="registerHaveAccount">
        <source>Bereits ein Konto? </source>
        <translation>Already have an account? </translation>
    </message>
    <message id="registerLoginLink">
        <source>Anmelden</source>
        <translation>Login</translation>
    </message>
    <message id="registerCheckInboxTitle">
        <source>Posteingang prüfen</source>
        <translation>Check your inbox</translation>
    </message>
    <message id="registerCheckInboxText">
        <source>Wenn diese Adresse gültig ist, haben wir einen Bestätigungslink gesendet. Öffnen Sie ihn auf diesem Gerät, um die Registrierung abzuschließen.</source>
        <translation>If this email address can receive mail, we sent you a verification link. Open it on this device to finish signing up.</translation>
    </message>
    <message id="registerBackToLogin">
        <source>Zur Anmeldung</source>
        <translation>Back to login</translation>
    </message>
    <message id="verifyEmailVerifying">
        <source>Wird überprüft…</source>
        <translation>Verifying…</translation>
    </message>
    <message id="verifyEmailInvalidLink">
        <source>Dieser Link ist ungültig oder unvollständig.</source>
        <translation>This link is invalid or incomplete.</translation>
    </message>
    <message id="verifyEmailFailed">
        <source>E-Mail konnte nicht bestätigt werden. Der Link ist möglicherweise abgelaufen.</source>
        <translation>We could not verify your email. The link may have expired.</translation>
    </message>
    <message id="verifyEmailLogin">
        <source>Anmelden</source>
        <translation>Login</translation>
    </message>
    <message id="sprachbausteineHubTitle">
        <source>Sprachbausteine</source>
        <translation>Grammar in context</translation>
    </message>
    <message id="sprachbausteineHubDescription">
        <source>Wählen Sie einen Teil zum Üben von Lückentexten. Füllen Sie die Lücken, dann prüfen Sie Ihre Antworten.</source>
        <translation>Choose a Teil to practise gap-fill texts. Complete the gaps, then review your answers.</translation>
    </message>
    <message id="sprachbausteineHubEyebrow">
        <source>Modul · Sprachbausteine</source>
        <translation>Module · grammar in context</translation>
    </message>
    <message id="sprachbausteineProgressLabel">
        <source>Fortschritt</source>
        <translation>Progress</translation>
    </message>
    <message id="sprachbausteineConfigNotFound">
        <source>In Entwicklung</source>
        <translation>Under development</translation>
    </message>
    <message id="sprachbausteineConfigErrorTitle">
        <source>Netzwerkfehler</source>
        <translation>Network error</translation>
    </message>
    <message id="sprachbausteineConfigCardTitle">
        <source>Einstellung</source>
        <translation>Configuration</translation>
    </message>
    <message id="sprachbausteineModeTraining">
        <source>Training</source>
        <translation>Training</translation>
    </message>
    <message id="sprachbausteineModeTrainingHint">
        <source>Nehmen Sie sich Zeit für jede Lücke.</source>
        <translation>Take your time to choose each gap carefully.</translation>
    </message>
    <message id="sprachbausteineModeTimed">
        <source>Zeitgesteuert</source>
        <translation>Timed</translation>
    </message>
    <message id="sprachbausteineModeTimedHint">
        <source>Der Timer wird wie in der Prüfung aktiviert.</source>
        <translation>The timer is enabled as in the exam.</translation>
    </message>
    <message id="sprachbausteineHistoryTitle">
        <source>Verlauf</source>
        <translation>History</translation>
    </message>
    <message id="sprachbausteineHistoryEmptyTitle">
        <source>Keine Versuche aufgezeichnet</source>
        <translation>No attempts recorded</translation>
    </message>
    <message id="sprachbausteineHistoryEmptyHint">
        <source>Starten Sie Ihre erste Übung!</source>
        <translation>Start your first exercise!</translation>
    </message>
    <message id="sprachbausteineStartExercise">
        <source>Übung starten</source>
        <translation>Start exercise</translation>
    </message>
    <message id="sprachbausteineDurationLabel">
        <source>Dauer</source>
        <translation>Duration</translation>
    </message>
    <message id="sprachbausteineCorrectionUnavailable">
        <source>Die detaillierte Korrektur ist für diesen Versuch nicht verfügbar (zu alt). Wiederholen Sie die Übung, um sie zu speichern.</source>
        <translation>Detailed correction is not available for this attempt (too old). Redo the exercise to save it.</translation>
    </message>
    <message id="sprachbausteineCheckAnswers">
        <source>Antworten prüfen</source>
        <translation>Check answers</translation>
    </message>
    <message id="sprachbausteineSaveAndFinish">
        <source>Speichern und beenden</source>
        <translation>Save and finish</translation>
    </message>
    <message id="sprachbausteineRetry">
        <source>Wiederholen</source>
        <translation>Retry</translation>
    </message>
    <message id="sprachbausteineRemarkNothingToScore">
        <source>Für diesen Teil gibt es nichts zu bewerten.</source>
        <translation>Nothing to score for this part.</translation>
    </message>
    <message id="sprachbausteineRemarkNoCorrect">
        <source>Noch keine richtige Lücke. Lesen Sie den Text erneut.</source>
        <translation>No correct gaps yet. Reread the text and try again.</translation>
    </message>
    <message id="sprachbausteineRemarkWeak">
        <source>Noch schwach: prüfen Sie jede Lücke im Kontext.</source>
        <translation>Still a weak score: check each gap against the context.</translation>
    </message>
    <message id="sprachbausteineRemarkProgress">
        <source>Guter Fortschritt: achten Sie auf Kollokationen und Wortformen.</source>
        <translation>Good progress: pay attention to collocations and word forms.</translation>
    </message>
    <message id="sprachbausteineRemarkSolid">
        <source>Solide Leistung: üben Sie weiter mit verschiedenen Texten.</source>
        <translation>Solid work: keep practising with varied texts.</translation>
    </message>
    <message id="sprachbausteineRemarkStrong">
        <source>Sehr gute Leistung: Sie wählen passende Wörter.</source>
        <translation>Strong performance: you choose suitable words well.</translation>
    </message>
    <message id="sprachbausteineRemarkFull">
        <source>Volle Punktzahl: alle Lücken sind richtig.</source>
        <translation>Full marks on this attempt: every gap is correct.</translation>
    </message>
    <message id="listeningAudioCardLabel">
        <source>Aufnahme</source>
        <translation>Recording</translation>
    </message>
    <message id="listeningAudioCardPlaying">
        <source>Wiedergabe</source>
        <translation>Playing</translation>
    </message>
    <message id="listeningAudioCardPaused">
        <source>Pausiert</source>
        <translation>Paused</translation>
    </message>
    <message id="moduleResultLeave">
        <source>Beenden</source>
        <translation>Leave</translation>
    </message>
    <message id="moduleResultTabVerdict">
        <source>Urteil</source>
        <translation>Verdict</translation>
    </message>
    <message id="moduleResultTabCorrection">
        <source>Korrektur</source>
        <translation>Correction</translation>
    </message>
    <message id="moduleResultTabProgress">
        <source>Fortschritt</source>
        <translation>Progress</translation>
    </message>
    <message id="moduleResultOutOf100">
        <source>von 100</source>
        <translation>out of 100</translation>
    </message>
    <message id="moduleResultCorrectAnswers">
        <source>%1 richtige Antworten von %2</source>
        <translation>%1 correct answers out of %2</translation>
    </message>
    <message id="moduleResultRetry">
        <source>Wiederholen</source>
        <translation>Retry</translation>
    </message>
    <message id="moduleResultTips">
        <source>Tipps zu diesem Teil</source>
        <translation>Tips for this Teil</translation>
    </message>
    <message id="moduleResultSeeCorrection">
        <source>Korrektur ansehen</source>
        <translation>See correction</translation>
    </message>
    <message id="moduleResultFactScore">
        <source>Punktzahl</source>
        <translation>Score</translation>
    </message>
    <message id="moduleResultFactTime">
        <source>Zeit</source>
        <translation>Time</translation>
    </message>
    <message id="moduleResultFactAttempts">
        <source>Versuche</source>
        <translation>Attempts</translation>
    </message>
    <message id="moduleResultYourAnswer">
        <source>Ihre Antwort</source>
        <translation>Your answer</translation>
    </message>
    <message id="moduleResultExpectedAnswer">
        <source>Erwartete Antwort</source>
        <translation>Expected answer</translation>
    </message>
    <message id="sprachbausteineResultCorrectionTooOld">
        <source>Die detaillierte Korrektur ist für diesen Versuch nicht verfügbar (zu alt). Wiederholen Sie die Übung, um sie zu speichern.</source>
        <translation>Detailed correction is not available for this attempt (too old). Redo the exercise to save it.</translation>
    </message>
    <message id="listeningAnswerTrue">
        <source>Richtig (+)</source>
        <translation>True (+)</translation>
    </message>
    <message id="listeningAnswerFalse">
        <source>Falsch (–)</source>
        <translation>False (–)</translation>
    </message>
    <message id="listeningQuestionsTitle">
        <source>Fragen</source>
        <translation>Questions</translation>
    </message>
    <message id="listeningPlaysLeft">
        <source>%1 Wiedergabe(n) übrig</source>
        <translation>%1 play(s) left</translation>
    </message>
    <message id="listeningPlayed">
        <source>Abgespielt</source>
        <translation>Played</translation>
    </message>
    <message id="listeningPlayOnceHint">
        <source>Abspielen — nur einmal hören</source>
        <translation>Play — you can only listen once</translation>
    </message>
    <message id="listeningExamModeNote">
        <source>Prüfungsmodus: begrenzte Wiedergaben, keine Pause und kein Zurückspulen.</source>
        <translation>Exam mode: limited plays, no pause or rewind.</translation>
    </message>
    <message id="settingsProfileTitle">
        <source>Profil</source>
        <translation>Profile</translation>
    </message>
    <message id="settingsPreparationLabel">
        <source>vesk-Vorbereitung</source>
        <translation>vesk preparation</translation>
    </message>
    <message id="settingsAccountSection">
        <source>Konto</source>
        <translation>Account</translation>
    </message>
    <message id="settingsProfileAction">
        <source>Bearbeiten</source>
        <translation>Edit</translation>
    </message>
    <message id="settingsPasswordTitle">
        <source>Passwort</source>
        <translation>Password</translation>
    </message>
    <message id="settingsPasswordSubtitle">
        <source>Schützen Sie den Zugang zu Ihrem Konto</source>
        <translation>Keep your account secure</translation>
    </message>
    <message id="settingsPasswordAction">
        <source>Ändern</source>
        <translation>Change</translation>
    </message>
    <message id="settingsApplicationSection">
        <source>Anwendung</source>
        <translation>Application</translation>
    </message>
    <message id="settingsLanguageTitle">
        <source>Oberflächensprache</source>
        <translation>Interface language</translation>
    </message>
    <message id="settingsLanguageSubtitle">
        <source>Französisch, Englisch oder Deutsch</source>
        <translation>French, English or German</translation>
    </message>
    <message id="settingsNotificationsTitle">
        <source>Benachrichtigungen</source>
        <translation>Notifications</translation>
    </message>
    <message id="settingsNotificationsSubtitle">
        <source>Tägliche Sitzungserinnerung</source>
        <translation>Daily session reminder</translation>
    </message>
    <message id="settingsNotificationsSoon">
        <source>Benachrichtigungen sind demnächst verfügbar.</source>
        <translation>Notifications will be available soon.</translation>
    </message>
    <message id="settingsSoundsTitle">
        <source>Töne</source>
        <translation>Sounds</translation>
    </message>
    <message id="settingsSoundsSubtitle">
        <source>Töne bei richtigen und falschen Antworten</source>
        <translation>Success and failure sounds during exercises</translation>
    </message>
    <message id="settingsThemeTitle">
        <source>Design</source>
        <translation>Theme</translation>
    </message>
    <message id="settingsThemeSubtitle">
        <source>Hell, dunkel oder System</source>
        <translation>Light, dark or system</translation>
    </message>
    <message id="settingsTourTitle">
        <source>So funktioniert's</source>
        <translation>How it works</translation>
    </message>
    <message id="settingsTourSubtitle">
        <source>Produktrundgang erneut ansehen</source>
        <translation>Replay the product tour</translation>
    </message>
    <message id="settingsTourAction">
        <source>Erneut starten</source>
        <translation>Replay</translation>
    </message>
    <message id="settingsLogout">
        <source>Abmelden</source>
        <translation>Logout</translation>
    </message>
    <message id="settingsThemeLight">
        <source>Hell</source>
        <translation>Light</translation>
    </message>
    <message id="settingsThemeDark">
        <source>Dunkel</source>
        <translation>Dark</translation>
    </message>
    <message id="settingsThemeSystem">
        <source>System</source>
        <translation>System</translation>
    </message>
    <message id="settingsLanguageFrench">
        <source>Französisch</source>
        <translation>French</translation>
    </message>
    <message id="settingsLanguageEnglish">
        <source>Englisch</source>
        <translation>English</translation>
    </message>
    <message id="settingsLanguageGerman">
        <source>Deutsch</source>
        <translation>German</translation>
    </message>
    <message id="profileEmailLabel">
        <source>E-Mail</source>
        <translation>Email</translation>
    </message>
    <message id="profileFirstNameLabel">
        <source>Vorname</source>
        <translation>First name</translation>
    </message>
    <message id="profileLastNameLabel">
        <source>Nachname</source>
        <translation>Last name</translation>
    </message>
    <message id="settingsSaveChanges">
        <source>Änderungen speichern</source>
        <translation>Save changes</translation>
    </message>
    <message id="profileNameTooShort">
        <source>Mindestens 2 Zeichen erforderlich</source>
        <translation>At least 2 characters required</translation>
    </message>
    <message id="profileSaved">
        <source>Profil aktualisiert</source>
        <translation>Profile updated</translation>
    </message>
    <message id="changePasswordTitle">
        <source>Passwort ändern</source>
        <translation>Change password</translation>
    </message>
    <message id="changePasswordIntro">
        <source>Geben Sie Ihr aktuelles Passwort ein und wählen Sie ein neues Passwort.</source>
        <translation>Enter your current password, then choose a new password.</translation>
    </message>
    <message id="changePasswordCurrentLabel">
        <source>Aktuelles Passwort</source>
        <translation>Current password</translation>
    </message>
    <message id="changePasswordNewLabel">
        <source>Neues Passwort</source>
        <translation>New password</translation>
    </message>
    <message id="changePasswordConfirmLabel">
        <source>Neues Passwort bestätigen</source>
        <translation>Confirm new password</translation>
    </message>
    <message id="changePasswordHint">
        <source>Geben Sie Ihr Passwort ein</source>
        <translation>Enter your password</translation>
    </message>
    <message id="changePasswordSuccess">
        <source>Passwort erfolgreich geändert</source>
        <translation>Password changed successfully</translation>
    </message>
    <message id="readingCorrectionNoAnswer">
        <source>Keine Antwort</source>
        <translation>No answer</translation>
    </message>
    <message id="readingCorrectionItemFallback">
        <source>Element %1</source>
        <translation>Item %1</translation>
    </message>
    <message id="readingPaneFrom">
        <source>Von</source>
        <translation>From</translation>
    </message>
    <message id="readingPaneTo">
        <source>An</source>
        <translation>To</translation>
    </message>
    <message id="readingPaneDate">
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message id="readingPaneSelected">
        <source>Auswahl: </source>
        <translation>Selected: </translation>
    </message>
    <message id="readingPaneLinkedTo">
        <source>Zugeordnet zu: </source>
        <translation>Linked to: </translation>
    </message>
    <message id="moduleResultNoHistory">
        <source>Noch kein Versuchverlauf für diesen Teil.</source>
        <translation>No attempt history for this part yet.</translation>
    </message>
    <message id="moduleResultYourAttempts">
        <source>Ihre Versuche</source>
        <translation>Your attempts</translation>
    </message>
    <message id="moduleResultLatestScore">
        <source>Letzter Score</source>
        <translation>Latest score</translation>
    </message>
    <message id="moduleResultDeltaUp">
        <source>+%1 zum vorherigen</source>
        <translation>+%1 vs previous</translation>
    </message>
    <message id="moduleResultDeltaDown">
        <source>%1 zum vorherigen</source>
        <translation>%1 vs previous</translation>
    </message>
    <message id="moduleResultDeltaSame">
        <source>Gleich wie zuvor</source>
        <translation>Same as previous</translation>
    </message>
    <message id="moduleResultBest">
        <source>Beste: %1 %</source>
        <translation>Best: %1%</translation>
    </message>
    <message id="moduleResultUnknownDate">
        <source>Unbekanntes Datum</source>
        <translation>Unknown date</translation>
    </message>
    <message id="moduleResultTapHint">
        <source>Tippen Sie auf einen Punkt für Details.</source>
        <translation>Tap a point to see details.</translation>
    </message>
    <message id="moduleResultThresholdLine">
        <source>Die Linie markiert die vesk-Bestehensgrenze (60 %).</source>
        <translation>The line marks the vesk pass threshold (60%).</translation>
    </message>
    <message id="moduleResultPointScore">
        <source>%1 %</source>
        <translation>%1%</translation>
    </message>
    <message id="prepTipsListTitle">
        <source>Alle Tipps</source>
        <translation>All tips</translation>
    </message>
    <message id="prepTipsListEmpty">
        <source>Zurzeit sind keine Tipps verfügbar.</source>
        <translation>No tip sheets available right now.</translation>
    </message>
    <message id="prepTipDetailTitle">
        <source>Tipps zu diesem Teil</source>
        <translation>Tips for this Teil</translation>
    </message>
    <message id="prepTipDetailAllTips">
        <source>Alle Tipps</source>
        <translation>All tips</translation>
    </message>
    <message id="prepTipDetailNotFound">
        <source>Für diesen Teil gibt es noch keine Tipps.</source>
        <translation>No tip sheet for this Teil yet.</translation>
    </message>
    <message id="prepTipDetailStrategy">
        <source>Strategie</source>
        <translation>Strategy</translation>
    </message>
    <message id="prepTipDetailTraps">
        <source>Typische Fallen</source>
        <translation>Common traps</translation>
    </message>
    <message id="prepTipDetailNext">
        <source>Danach</source>
        <translation>Next</translation>
    </message>
    <message id="appPurposeModulesEyebrow">
        <source>01 / 04 — DIE MODULE</source>
        <translation>01 / 04 — THE MODULES</translation>
    </message>
    <message id="appPurposeTimerEyebrow">
        <source>02 / 04 — PRÜFUNGSMODUS</source>
        <translation>02 / 04 — EXAM MODE</translation>
    </message>
    <message id="appPurposeCorrectionEyebrow">
        <source>03 / 04 — KORREKTUR</source>
        <translation>03 / 04 — FEEDBACK</translation>
    </message>
    <message id="appPurposeLiveEyebrow">
        <source>04 / 04 — SPRECHEN</source>
        <translation>04 / 04 — SPRECHEN</translation>
    </message>
    <message id="appPurposeModulesTitle">
        <source>Die fünf Prüfungsteile</source>
        <translation>The five parts of the exam</translation>
    </message>
    <message id="appPurposeModulesBody">
        <source>Hören, Lesen, Sprachbausteine, Schreiben und Sprechen. Jeder Teil hat Übungen, Zeiten und Punkte.</source>
        <translation>Hören, Lesen, Sprachbausteine, Schreiben and Sprechen. Each part has its exercises, durations and score.</translation>
    </message>
    <message id="appPurposeTimerTitle">
        <source>Der echte Prüfungstimer</source>
        <translation>The real exam timer</translation>
    </message>
    <message id="appPurposeTimerBody">
        <source>Maximal zwei Hörvorgänge, kein Zurück, Timer je Teil. Du trainierst unter Prüfungsbedingungen.</source>
        <translation>Two listens max, no going back, timer per part. You train under exam-day conditions.</translation>
    </message>
    <message id="appPurposeCorrectionTitle">
        <source>Eine Korrektur, die erklärt</source>
        <translation>Feedback that explains</translation>
    </message>
    <message id="appPurposeCorrectionBody">
        <source>Jeder Fehler wird begründet, und Ihr Text wird von der KI zu Struktur, Fällen und Register geprüft.</source>
        <translation>Every mistake is explained, and your writing is reviewed by AI for structure, cases and register.</translation>
    </message>
    <message id="appPurposeLiveTitle">
        <source>Mit einem Partner sprechen</source>
        <translation>Speak with a partner</translation>
    </message>
    <message id="appPurposeLiveBody">
        <source>Der Sprechen-Teil wird zu zweit live geübt — mit offiziellen Prüfungsthemen.</source>
        <translation>The Sprechen part is practiced in pairs, live, on official exam topics.</translation>
    </message>
    <message id="appPurposeSkip">
        <source>Überspringen</source>
        <translation>Skip</translation>
    </message>
    <message id="appPurposeNext">
        <source>Weiter</source>
        <translation>Next</translation>
    </message>
    <message id="appPurposeContinue">
        <source>Weiter</source>
        <translation>Continue</translation>
    </message>
    <message id="onboardingHeadline">
        <source>Kolvani ohne Sorgen</source>
        <translation>Kolvani without worries</translation>
    </message>
    <message id="onboardingSubtitle">
        <source>Bereiten Sie sich auf Ihre Prüfung vor</source>
        <translation>Get ready for your exam</translation>
    </message>
    <message id="onboardingBody">
        <source>Eine interaktive Methode, um Lesen, Schreiben und Sprechen auf Deutsch in Ihrem eigenen Tempo zu lernen.</source>
        <translation>An interactive method to learn to read, write and speak German at your own pace.</translation>
    </message>
    <message id="onboardingSignIn">
        <source>Anmelden</source>
        <translation>Sign in</translation>
    </message>
    <message id="appPurposeGrammarTile">
        <source>Bausteine</source>
        <translation>Grammar</translation>
    </message>
    <message id="appPurposeTimerPart">
        <source>TEIL 2</source>
        <translation>PART 2</translation>
    </message>
    <message id="appPurposeTimerListens">
        <source>Hören 2 von 2</source>
        <translation>Listen 2 of 2</translation>
    </message>
    <message id="appPurposeTimerNoGoingBack">
        <source>Kein Zurück</source>
        <translation>No going back</translation>
    </message>
    <message id="appPurposeReviewSpotted">
        <source>« Fahrkarten nur am Automaten » — gut erkannt.</source>
        <translation>« Fahrkarten nur am Automaten » — well spotted.</translation>
    </message>
    <message id="appPurposeReviewNumber">
        <source>« Gleis siebzehn », nicht sieben: hören Sie das Ende der Zahl.</source>
        <translation>« Gleis siebzehn », not sieben: listen to the end of the number.</translation>
    </message>
    <message id="appPurposeReviewMissingDate">
        <source>In Ihrer E-Mail fehlt ein Ersatzdatum.</source>
        <translation>A replacement date is missing from your email.</translation>
    </message>
    <message id="appPurposeLiveYou">
        <source>Sie</source>
        <translation>you</translation>
    </message>
    <message id="appPurposeLivePartner">
        <source>Partner</source>
        <translation>partner</translation>
    </message>
    <message id="appPurposeLiveBadge">
        <source>LIVE</source>
        <translation>LIVE</translation>
    </message>
    <message id="shellNavHome">
        <source>Startseite</source>
        <translation>Home</translation>
    </message>
    <message id="shellNavPractice">
        <source>Üben</source>
        <translation>Practice</translation>
    </message>
    <message id="shellNavSpeakingLive">
        <source>Sprechen Live</source>
        <translation>Speaking live</translation>
    </message>
    <message id="shellNavExams">
        <source>Exams</source>
        <translation>Exams</translation>
    </message>
    <message id="shellNavExamDay">
        <source>Prüfungstag</source>
        <translation>Exam Day</translation>
    </message>
    <message id="shellNavProfile">
        <source>Profil</source>
        <translation>Profile</translation>
    </message>
    <message id="shellMenu">
        <source>Menü</source>
        <translation>Menu</translation>
    </message>
    <message id="sidebarSubtitle">
        <source>vesk-Vorbereitung</source>
        <translation>vesk preparation</translation>
    </message>
    <message id="sidebarUserFallback">
        <source>Benutzer</source>
        <translation>User</translation>
    </message>
    <message id="sidebarLevelFallback">
        <source>Niveau</source>
        <translation>Level</translation>
    </message>
    <message id="sidebarLogout">
        <source>Abmelden</source>
        <translation>Logout</translation>
    </message>
    <message id="listeningExerciseLeave">
        <source>Beenden</source>
        <translation>Leave</translation>
    </message>
    <message id="listeningExerciseModeExam">
        <source>Prüfungsmodus</source>
        <translation>Exam mode</translation>
    </message>
    <message id="listeningExerciseModeTraining">
        <source>Training</source>
        <translation>Training</translation>
    </message>
    <message id="listeningPrepCountdownTitle">
        <source>Machen Sie sich bereit — die Aufnahme startet gleich.</source>
        <translation>Get ready — the audio will start soon.</translation>
    </message>
    <message id="listeningExerciseLoading">
        <source>Audio wird vorbereitet…</source>
        <translation>Preparing audio…</translation>
    </message>
    <message id="listeningExerciseOfflineLoadError">
        <source>Eine Internetverbindung ist erforderlich, um die heutige Übung zu laden.</source>
        <translation>A connection is required to load today's exercise.</translation>
    </message>
    <message id="listeningExerciseRetry">
        <source>Wiederholen</source>
        <translation>Retry</translation>
    </message>
    <message id="listeningExerciseCheckAnswers">
        <source>Antworten prüfen</source>
        <translation>Check answers</translation>
    </message>
    <message id="listeningExerciseSaveAnswers">
        <source>Antworten speichern</source>
        <translation>Submit answers</translation>
    </message>
    <message id="listeningConfigCorrectionUnavailable">
        <source>Die detaillierte Korrektur ist für diesen Versuch nicht verfügbar (zu alt). Wiederholen Sie die Übung, um sie zu speichern.</source>
        <translation>Detailed correction is not available for this attempt (too old). Redo the exercise to save it.</translation>
    </message>
    <message id="readingHubSubtitle">
        <source>Wählen Sie einen Teil: Texte, E-Mails oder Anzeigen — lesen und antworten.</source>
        <translation>Choose a Teil: texts, e-mails or notices — read then answer.</translation>
    </message>
    <message id="readingHubBadge">
        <source>Modul · Leseverständnis</source>
        <translation>Module · reading comprehension</translation>
    </message>
    <message id="readingHubProgressLabel">
        <source>Fortschritt</source>
        <translation>Progress</translation>
    </message>
    <message id="readingHubStateTitle">
        <source>Übungstyp</source>
        <translation>Exercise type</translation>
    </message>
    <message id="readingConfigNotFound">
        <source>In Entwicklung</source>
        <translation>Under development</translation>
    </message>
    <message id="readingConfigErrorTitle">
        <source>Netzwerkfehler</source>
        <translation>Network error</translation>
    </message>
    <message id="readingConfigRetry">
        <source>Wiederholen</source>
        <translation>Retry</translation>
    </message>
    <message id="readingConfigCardTitle">
        <source>Einstellung</source>
        <translation>Configuration</translation>
    </message>
    <message id="readingConfigTraining">
        <source>Training</source>
        <translation>Training</translation>
    </message>
    <message id="readingConfigTimed">
        <source>Zeitgesteuert</source>
        <translation>Timed</translation>
    </message>
    <message id="readingConfigTrainingHint">
        <source>Nehmen Sie sich Zeit zum Lesen und Analysieren.</source>
        <translation>Take your time to read and analyze texts.</translation>
    </message>
    <message id="readingConfigTimedHint">
        <source>Der Timer wird wie in der Prüfung aktiviert.</source>
        <translation>The timer is enabled as in the exam.</translation>
    </message>
    <message id="readingConfigHistory">
        <source>Verlauf</source>
        <translation>History</translation>
    </message>
    <message id="readingConfigNoAttempts">
        <source>Keine Versuche aufgezeichnet</source>
        <translation>No attempts recorded</translation>
    </message>
    <message id="readingConfigNoAttemptsHint">
        <source>Starten Sie Ihre erste Übung!</source>
        <translation>Start your first exercise!</translation>
    </message>
    <message id="readingConfigStart">
        <source>Übung starten</source>
        <translation>Start exercise</translation>
    </message>
    <message id="readingConfigDuration">
        <source>Dauer</source>
        <translation>Duration</translation>
    </message>
    <message id="readingConfigCorrectionUnavailable">
        <source>Die detaillierte Korrektur ist für diesen Versuch nicht verfügbar (zu alt). Wiederholen Sie die Übung, um sie zu speichern.</source>
        <translation>Detailed correction is not available for this attempt (too old). Redo the exercise to save it.</translation>
    </message>
    <message id="uebenHubTitle">
        <source>Üben</source>
        <translation>Practice</translation>
    </message>
    <message id="uebenHubSubtitle">
        <source>Wähle eine Fertigkeit und starte ein Teil.</source>
        <translation>Pick a skill and start a part.</translation>
    </message>
    <message id="uebenSkillSprachbausteine">
        <source>Sprachbausteine</source>
        <translation>Grammar in context</translation>
    </message>
    <message id="enrichHubSubtitle">
        <source>Zwei kurze Wege — Wortschatz oder Grammatik.</source>
        <translation>Two short tracks — vocabulary or grammar.</translation>
    </message>
    <message id="enrichHubBadge">
        <source>Erweiterung</source>
        <translation>Enrichment</translation>
    </message>
    <message id="enrichGrammarSubtitle">
        <source>Thema des Tages und QCM</source>
        <translation>Theme of the day and MCQ</translation>
    </message>
    <message id="enrichGrammarPrompt">
        <source>Grammatik öffnen</source>
        <translation>Open Grammatik</translation>
    </message>
    <message id="enrichVocabSubtitle">
        <source>Wochenpaket</source>
        <translation>Weekly pack</translation>
    </message>
    <message id="enrichVocabPrompt">
        <source>Wörter der Woche</source>
        <translation>Word of the week</translation>
    </message>
    <message id="enrichStubComingSoon">
        <source>Bald verfügbar</source>
        <translation>Coming soon</translation>
    </message>
    <message id="grammarExamStubMessage">
        <source>Das Grammatik-Prüfungs-QCM wird angebunden, sobald die API bereit ist.</source>
        <translation>The Grammatik exam MCQ will connect when the API is ready.</translation>
    </message>
    <message id="vocabStubMessage">
        <source>Das Vokabelpaket der Woche kommt als Nächstes — vorläufig ohne API.</source>
        <translation>The weekly vocab pack comes next — temporary screen with no API.</translation>
    </message>
    <message id="vocabSensesHeader">
        <source>Bedeutungen</source>
        <translation>Meanings</translation>
    </message>
    <message id="vocabSensesMore">
        <source>%1 weitere Bedeutungen anzeigen</source>
        <translation>Show %1 more meanings</translation>
    </message>
    <message id="vocabSensesLess">
        <source>Weniger anzeigen</source>
        <translation>Show fewer</translation>
    </message>
    <message id="vocabConjugationHeader">
        <source>Konjugation</source>
        <translation>Conjugation</translation>
    </message>
    <message id="vocabTensePraesens">
        <source>Präsens</source>
        <translation>Present</translation>
    </message>
    <message id="vocabTensePraeteritum">
        <source>Präteritum</source>
        <translation>Simple past</translation>
    </message>
    <message id="vocabTensePerfekt">
        <source>Perfekt</source>
        <translation>Perfect</translation>
    </message>
    <message id="vocabTenseKonjunktivIi">
        <source>Konjunktiv II</source>
        <translation>Subjunctive II</translation>
    </message>
    <message id="vocabTenseImperativ">
        <source>Imperativ</source>
        <translation>Imperative</translation>
    </message>
    <message id="vocabMarkLearning">
        <source>Nochmal üben</source>
        <translation>Review again</translation>
    </message>
    <message id="vocabMarkKnown">
        <source>Kann ich</source>
        <translation>I know it</translation>
    </message>
    <message id="vocabFactPlural">
        <source>Plural</source>
        <translation>Plural</translation>
    </message>
    <message id="vocabFactAuxiliary">
        <source>Hilfsverb</source>
        <translation>Auxiliary</translation>
    </message>
    <message id="vocabFactSeparable">
        <source>Trennbares Verb</source>
        <translation>Separable verb</translation>
    </message>
    <message id="vocabFactPartizip">
        <source>Partizip II</source>
        <translation>Past participle</translation>
    </message>
    <message id="vocabFactComparative">
        <source>Komparativ</source>
        <translation>Comparative</translation>
    </message>
    <message id="vocabFactSuperlative">
        <source>Superlativ</source>
        <translation>Superlative</translation>
    </message>
    <message id="vocabFactGoverns">
        <source>Verlangt</source>
        <translation>Governs</translation>
    </message>
    <message id="vocabCaseAkk">
        <source>Akkusativ</source>
        <translation>Accusative</translation>
    </message>
    <message id="vocabCaseDat">
        <source>Dativ</source>
        <translation>Dative</translation>
    </message>
    <message id="vocabCaseGen">
        <source>Genitiv</source>
        <translation>Genitive</translation>
    </message>
    <message id="vocabCaseWechsel">
        <source>Wechselpräposition</source>
        <translation>Accusative or dative</translation>
    </message>
    <message id="vocabPosNoun">
        <source>Nomen</source>
        <translation>Nouns</translation>
    </message>
    <message id="vocabPosVerb">
        <source>Verben</source>
        <translation>Verbs</translation>
    </message>
    <message id="vocabPosAdj">
        <source>Adjektive</source>
        <translation>Adjectives</translation>
    </message>
    <message id="vocabPosAdv">
        <source>Adverbien</source>
        <translation>Adverbs</translation>
    </message>
    <message id="vocabPosPrep">
        <source>Präpositionen</source>
        <translation>Prepositions</translation>
    </message>
    <message id="vocabAskMeaningOfWord">
        <source>Was bedeutet dieses Wort?</source>
        <translation>What does this word mean?</translation>
    </message>
    <message id="vocabAskWordOfMeaning">
        <source>Welches Wort passt zu dieser Bedeutung?</source>
        <translation>Which word matches this meaning?</translation>
    </message>
    <message id="vocabAskArticle">
        <source>Welcher Artikel?</source>
        <translation>Which article?</translation>
    </message>
    <message id="vocabAskPlural">
        <source>Wie lautet der Plural?</source>
        <translation>What is the plural?</translation>
    </message>
    <message id="vocabAskAuxiliary">
        <source>Welches Hilfsverb?</source>
        <translation>Which auxiliary verb?</translation>
    </message>
    <message id="vocabAskPartizip">
        <source>Wie lautet das Partizip II?</source>
        <translation>What is the past participle?</translation>
    </message>
    <message id="vocabAskGovernedCase">
        <source>Welchen Fall verlangt sie?</source>
        <translation>Which case does it take?</translation>
    </message>
    <message id="vocabAskComparative">
        <source>Wie lautet der Komparativ?</source>
        <translation>What is the comparative?</translation>
    </message>
    <message id="vocabAskCloze">
        <source>Ergänze den Satz</source>
        <translation>Complete the sentence</translation>
    </message>
    <message id="vocabSummaryMeaningOfWord">
        <source>%1 · Was bedeutet dieses Wort?</source>
        <translation>%1 · What does this word mean?</translation>
    </message>
    <message id="vocabSummaryArticle">
        <source>%1 · Welcher Artikel?</source>
        <translation>%1 · Which article?</translation>
    </message>
    <message id="vocabSummaryPlural">
        <source>%1 · Wie lautet der Plural?</source>
        <translation>%1 · What is the plural?</translation>
    </message>
    <message id="vocabSummaryAuxiliary">
        <source>%1 · Welches Hilfsverb?</source>
        <translation>%1 · Which auxiliary verb?</translation>
    </message>
    <message id="vocabSummaryPartizip">
        <source>%1 · Wie lautet das Partizip II?</source>
        <translation>%1 · What is the past participle?</translation>
    </message>
    <message id="vocabSummaryGovernedCase">
        <source>%1 · Welchen Fall verlangt sie?</source>
        <translation>%1 · Which case does it take?</translation>
    </message>
    <message id="vocabSummaryComparative">
        <source>%1 · Wie lautet der Komparativ?</source>
        <translation>%1 · What is the comparative?</translation>
    </message>
    <message id="enrichStubBack">
        <source>Zurück</source>
        <translation>Back</translation>
    </message>
    <message id="readingExerciseLeave">
        <source>Beenden</source>
        <translation>Leave</translation>
    </message>
    <message id="readingExerciseHeaderTitle">
        <source>Lesen · Teil %1 · %2</source>
        <translation>Reading · Part %1 · %2</translation>
    </message>
    <message id="readingExerciseModeTimed">
        <source>Zeitgesteuert</source>
        <translation>Timed</translation>
    </message>
    <message id="readingExerciseModeTraining">
        <source>Training</source>
        <translation>Training</translation>
    </message>
    <message id="readingExerciseSourceTab">
        <source>Quelle</source>
        <translation>Source</translation>
    </message>
    <message id="readingExerciseAnswersTab">
        <source>Antworten</source>
        <translation>Answers</translation>
    </message>
    <message id="readingExerciseCheckAnswers">
        <source>Antworten prüfen</source>
        <translation>Check answers</translation>
    </message>
    <message id="readingExerciseSaveAndFinish">
        <source>Speichern und beenden</source>
        <translation>Save and finish</translation>
    </message>
    <message id="readingExerciseRetry">
        <source>Wiederholen</source>
        <translation>Retry</translation>
    </message>
    <message id="readingExerciseLoadFailed">
        <source>Etwas ist schiefgelaufen. Bitte versuchen Sie es erneut.</source>
        <translation>Something went wrong. Please try again.</translation>
    </message>
    <message id="readingExerciseTourTitle">
        <source>Antworten und prüfen</source>
        <translation>Answer and validate</translation>
    </message>
    <message id="readingExerciseTourDescription">
        <source>Lies die Texte, beantworte die Fragen und prüfe deine Antworten mit dieser Schaltfläche. Während dieser Tour wird nichts gespeichert.</source>
        <translation>Read the texts, answer the questions, then use this button to check your answers. During this tour nothing is saved.</translation>
    </message>
    <message id="readingRemarkNothingToScore">
        <source>Für diesen Teil gibt es nichts zu bewerten.</source>
        <translation>Nothing to score for this part.</translation>
    </message>
    <message id="readingRemarkNoCorrect">
        <source>Noch keine richtige Antwort. Lesen Sie den Text erneut und versuchen Sie es noch einmal.</source>
        <translation>No correct answers yet. Reread the text and try again.</translation>
    </message>
    <message id="readingRemarkWeak">
        <source>Noch ein schwaches Ergebnis: nehmen Sie sich Zeit, jede Aussage der passenden Überschrift oder Anzeige zuzuordnen.</source>
        <translation>Still a weak score: take time to connect each idea to the right heading or notice.</translation>
    </message>
    <message id="readingRemarkProgress">
        <source>Guter Fortschritt: achten Sie stärker auf Details und Zeitmanagement.</source>
        <translation>Good progress: tighten detail reading and pacing.</translation>
    </message>
    <message id="readingRemarkSolid">
        <source>Solide Leistung: bleiben Sie dran und variieren Sie die Texte.</source>
        <translation>Solid work: keep it up with varied texts.</translation>
    </message>
    <message id="readingRemarkStrong">
        <source>Sehr gute Leistung: Sie erfassen die wesentlichen Punkte gut.</source>
        <translation>Strong performance: you pick out the main points well.</translation>
    </message>
    <message id="readingRemarkFull">
        <source>Volle Punktzahl bei diesem Versuch: alle erwarteten Antworten sind richtig.</source>
        <translation>Full marks on this attempt: every expected answer is correct.</translation>
    </message>
    <message id="examsResultCorrectionUnavailable">
        <source>Die detaillierte Korrektur ist für diesen Versuch nicht verfügbar (zu alt). Wiederholen Sie die Übung, um sie zu speichern.</source>
        <translation>Detailed correction is not available for this attempt (too old). Redo the exercise to save it.</translation>
    </message>
    <message id="examsResultBack">
        <source>Zurück</source>
        <translation>Back</translation>
    </message>
    <message id="homeHeaderLabel">
        <source>Start</source>
        <translation>Home</translation>
    </message>
    <message id="homeGreetingHello">
        <source>Hallo %1</source>
        <translation>Hello %1</translation>
    </message>
    <message id="homeUserFallback">
        <source>Benutzer</source>
        <translation>User</translation>
    </message>
    <message id="homeTakeExam">
        <source>Prüfung ablegen</source>
        <translation>Take an exam</translation>
    </message>
    <message id="homeLoadError">
        <source>Etwas ist schiefgelaufen. Bitte versuchen Sie es erneut.</source>
        <translation>Something went wrong. Please try again.</translation>
    </message>
    <message id="homeRetry">
        <source>Wiederholen</source>
        <translation>Retry</translation>
    </message>
    <message id="homeSessionTodayLabel">
        <source>Ihre Sitzung heute</source>
        <translation>Your session today</translation>
    </message>
    <message id="homeSessionHorenTeil2Title">
        <source>Hören, Teil 2 — kurze Durchsagen und Nachrichten</source>
        <translation>Hören, Teil 2 — short announcements and messages</translation>
    </message>
    <message id="homeSessionWeaknessHoren">
        <source>Ihre gemessene Schwäche diese Woche: %1 % bei Hörfragen mit Zahlen und Uhrzeiten.</source>
        <translation>Your measured weak spot this week: %1% on listening questions with numbers and times.</translation>
    </message>
    <message id="homeSessionDurationLabel">
        <source>Dauer</source>
        <translation>Duration</translation>
    </message>
    <message id="homeSessionDurationValue">
        <source>%1 Min.</source>
        <translation>%1 min</translation>
    </message>
    <message id="homeSessionModeLabel">
        <source>Modus</source>
        <translation>Mode</translation>
    </message>
    <message id="homeSessionListensLabel">
        <source>Hörversuche</source>
        <translation>Listens</translation>
    </message>
    <message id="homeSessionListensValue">
        <source>%1 max</source>
        <translation>%1 max</translation>
    </message>
    <message id="homeStartSession">
        <source>Sitzung starten</source>
        <translation>Start session</translation>
    </message>
    <message id="homeChooseOther">
        <source>Etwas anderes wählen</source>
        <translation>Choose something else</translation>
    </message>
    <message id="homeDailyGoal">
        <source>Tagesziel</source>
        <translation>Daily goal</translation>
    </message>
    <message id="homePercentValue">
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message id="homeWeekdayInitials">
        <source>M D M D F S S</source>
        <translation>M T W T F S S</translation>
    </message>
    <message id="homeStreakWithRecord">
        <source>%1 Tage in Folge · Rekord %2</source>
        <translation>%1 days in a row · record %2</translation>
    </message>
    <message id="homeStreakHint">
        <source>Eine Sitzung heute hält die Serie.</source>
        <translation>One session today keeps the streak.</translation>
    </message>
    <message id="homeThisWeek">
        <source>Diese Woche</source>
        <translation>This week</translation>
    </message>
    <message id="homeWeekTimeValue">
        <source>%1 / %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message id="homeAttemptsLabel">
        <source>Versuche</source>
        <translation>Attempts</translation>
    </message>
    <message id="homeAttemptsSummary">
        <source>%1 davon %2 unter der Schwelle</source>
        <translation>%1 including %2 below the threshold</translation>
    </message>
    <message id="homeDurationMinutesOnly">
        <source>%1 Min.</source>
        <translation>%1 min</translation>
    </message>
    <message id="homeDurationHoursMinutes">
        <source>%1 Std. %2</source>
        <translation>%1 h %2</translation>
    </message>
    <message id="homeDurationHoursOnly">
        <source>%1 Std.</source>
        <translation>%1 h</translation>
    </message>
    <message id="homeSkillsTitle">
        <source>Erfolg nach Kompetenz</source>
        <translation>Success by skill</translation>
    </message>
    <message id="homeReadinessExamName">
        <source>vesk B1+ Beruf</source>
        <translation>vesk B1+ Beruf</translation>
    </message>
    <message id="homeReadinessScore">
        <source>%1 / 100 · %2 diese Woche</source>
        <translation>%1 / 100 · %2 this week</translation>
    </message>
    <message id="homeReadyForExam">
        <source>Bereit für die Prüfung</source>
        <translation>Ready for the exam</translation>
    </message>
    <message id="homeNotEnoughData">
        <source>Noch nicht genug Daten</source>
        <translation>Not enough data yet</translation>
    </message>
    <message id="homeNotPractisedYet">
        <source>Noch nicht geübt</source>
        <translation>Not practised yet</translation>
    </message>
    <message id="homeSkillsThresholdHint">
        <source>Die vertikale Linie markiert die vesk-Bestehensgrenze (%1 %).</source>
        <translation>The vertical line marks the vesk pass threshold (%1%).</translation>
    </message>
    <message id="homeRecentAttempts">
        <source>Letzte Versuche</source>
        <translation>Recent attempts</translation>
    </message>
    <message id="homeNoAttemptsYet">
        <source>Noch keine Versuche</source>
        <translation>No attempts yet</translation>
    </message>
    <message id="homeNoAttemptsHint">
        <source>Starte eine Sitzung, um hier deine Ergebnisse zu sehen.</source>
        <translation>Start a session to see your results here.</translation>
    </message>
    <message id="homeAttemptTitle">
        <source>%1, Teil %2</source>
        <translation>%1, Teil %2</translation>
    </message>
    <message id="homeAttemptMeta">
        <source>%1 · Modus %2</source>
        <translation>%1 · %2 mode</translation>
    </message>
    <message id="homeModuleHoren">
        <source>Hören</source>
        <translation>Listen</translation>
    </message>
    <message id="homeModuleSprechen">
        <source>Sprechen Teile</source>
        <translation>Speaking Teile</translation>
    </message>
    <message id="homeModuleLesen">
        <source>Lesen</source>
        <translation>Read</translation>
    </message>
    <message id="homeModuleSchreiben">
        <source>Schreiben</source>
        <translation>Write</translation>
    </message>
    <message id="homeModuleSprachbausteine">
        <source>Sprachbausteine</source>
        <translation>Grammar in context</translation>
    </message>
    <message id="homeModePractice">
        <source>Training</source>
        <translation>Practice</translation>
    </message>
    <message id="homeModeExam">
        <source>Prüfung</source>
        <translation>Exam</translation>
    </message>
    <message id="homeRelativeYesterday">
        <source>Gestern</source>
        <translation>Yesterday</translation>
    </message>
    <message id="homeRelativeTwoDaysAgo">
        <source>Vor 2 Tagen</source>
        <translation>2 days ago</translation>
    </message>
    <message id="homeRelativeThreeDaysAgo">
        <source>Vor 3 Tagen</source>
        <translation>3 days ago</translation>
    </message>
    <message id="homeRelativeThisWeek">
        <source>Diese Woche</source>
        <translation>This week</translation>
    </message>
    <message id="examsOverline">
        <source>Training · vesK B1</source>
        <translation>Practice · vesK B1</translation>
    </message>
    <message id="examsTitle">
        <source>Exams</source>
        <translation>Exams</translation>
    </message>
    <message id="examsSubtitle">
        <source>Alle verfügbaren Übungen, nach Modul sortiert. Wähle die Übung, die du bearbeiten möchtest.</source>
        <translation>All available exercises, grouped by module. Pick the one you want to work on.</translation>
    </message>
    <message id="examsSearchHint">
        <source>Übung suchen</source>
        <translation>Search an exercise</translation>
    </message>
    <message id="examsFilterButton">
        <source>Filtern</source>
        <translation>Filter</translation>
    </message>
    <message id="examsFilterModule">
        <source>Modul</source>
        <translation>Module</translation>
    </message>
    <message id="examsFilterStatus">
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message id="examsFilterSource">
        <source>Quelle</source>
        <translation>Source</translation>
    </message>
    <message id="examsFilterAll">
        <source>Alle</source>
        <translation>All</translation>
    </message>
    <message id="examsCountAll">
        <source>%1 Übungen</source>
        <translation>%1 exercises</translation>
    </message>
    <message id="examsCountFiltered">
        <source>%1 von %2 Übungen</source>
        <translation>%1 of %2 exercises</translation>
    </message>
    <message id="examsResetFilters">
        <source>Filter zurücksetzen</source>
        <translation>Reset filters</translation>
    </message>
    <message id="examsLoadError">
        <source>Netzwerkfehler</source>
        <translation>Network error</translation>
    </message>
    <message id="examsRetry">
        <source>Wiederholen</source>
        <translation>Retry</translation>
    </message>
    <message id="examsEmptyTitle">
        <source>Keine passende Übung</source>
        <translation>No matching exercises</translation>
    </message>
    <message id="examsEmptyHint">
        <source>Versuche ein anderes Stichwort oder entferne einen Filter.</source>
        <translation>Try another keyword or remove a filter.</translation>
    </message>
    <message id="examsGroupCompleted">
        <source>%1 / %2 abgeschlossen</source>
        <translation>%1 / %2 completed</translation>
    </message>
    <message id="examsGroupCollapse">
        <source>Einklappen</source>
        <translation>Collapse</translation>
    </message>
    <message id="examsGroupShowAll">
        <source>Alle %1 Übungen anzeigen</source>
        <translation>Show all %1 exercises</translation>
    </message>
    <message id="examsModuleHoren">
        <source>Hören</source>
        <translation>Hören</translation>
    </message>
    <message id="examsModuleLesen">
        <source>Lesen</source>
        <translation>Lesen</translation>
    </message>
    <message id="examsModuleSprachbausteine">
        <source>Sprachbausteine</source>
        <translation>Grammar in context</translation>
    </message>
    <message id="examsModuleSchreiben">
        <source>Schreiben</source>
        <translation>Schreiben</translation>
    </message>
    <message id="examsModuleSprechen">
        <source>Sprechen</source>
        <translation>Sprechen</translation>
    </message>
    <message id="examsStatusNeverOpened">
        <source>Nie geöffnet</source>
        <translation>Never opened</translation>
    </message>
    <message id="examsStatusInProgress">
        <source>In Bearbeitung</source>
        <translation>In progress</translation>
    </message>
    <message id="examsStatusCompleted">
        <source>Abgeschlossen</source>
        <translation>Completed</translation>
    </message>
    <message id="examsSourceOfficial">
        <source>Offiziell vesK</source>
        <translation>Official vesK</translation>
    </message>
    <message id="examsSourceKolvani">
        <source>Kolvani</source>
        <translation>Kolvani</translation>
    </message>
    <message id="examsSortRecent">
        <source>Sortieren: neueste</source>
        <translation>Sort: most recent</translation>
    </message>
    <message id="examsSortName">
        <source>Sortieren: Name</source>
        <translation>Sort: name</translation>
    </message>
    <message id="examsSortScore">
        <source>Sortieren: Punktzahl</source>
        <translation>Sort: score</translation>
    </message>
    <message id="examsSortTodo">
        <source>Sortieren: zuerst erledigen</source>
        <translation>Sort: to do first</translation>
    </message>
    <message id="examsCtaView">
        <source>Übung ansehen</source>
        <translation>View exercise</translation>
    </message>
    <message id="examsCtaRetry">
        <source>Wiederholen</source>
        <translation>Retry</translation>
    </message>
    <message id="examsCtaResume">
        <source>Fortsetzen</source>
        <translation>Resume</translation>
    </message>
    <message id="examsCtaStart">
        <source>Starten</source>
        <translation>Start</translation>
    </message>
    <message id="examsWhenOpen">
        <source>offen</source>
        <translation>to do</translation>
    </message>
    <message id="examsDurationMinutes">
        <source>%1 Min.</source>
        <translation>%1 min</translation>
    </message>
    <message id="examsScorePercent">
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message id="examDayErrorNetwork">
        <source>Netzwerkfehler</source>
        <translation>Network error</translation>
    </message>
    <message id="examDayErrorNotOpen">
        <source>Diese Prüfung ist derzeit nicht geöffnet.</source>
        <translation>This exam is not open right now.</translation>
    </message>
    <message id="examDayErrorNotParticipant">
        <source>Sie sind für diese Prüfung nicht angemeldet.</source>
        <translation>You are not admitted to this exam.</translation>
    </message>
    <message id="examDayErrorBlockOutOfOrder">
        <source>Beenden Sie zuerst den vorherigen Block.</source>
        <translation>Finish the previous block first.</translation>
    </message>
    <message id="examDayErrorCancelled">
        <source>Ihr Zentrum hat diese Prüfung abgesagt.</source>
        <translation>Your center cancelled this sitting.</translation>
    </message>
    <message id="examDayErrorGeneric">
        <source>Etwas ist schiefgelaufen. Bitte erneut versuchen.</source>
        <translation>Something went wrong. Please try again.</translation>
    </message>
    <message id="examDayBlockLesenSprachbausteine">
        <source>Lesen &amp; Sprachbausteine</source>
        <translation>Lesen &amp; Sprachbausteine</translation>
    </message>
    <message id="examDayBlockHoeren">
        <source>Hören</source>
        <translation>Hören</translation>
    </message>
    <message id="examDayBlockSchreiben">
        <source>Schreiben</source>
        <translation>Schreiben</translation>
    </message>
    <message id="examDayBlockStateNotStarted">
        <source>Nicht begonnen</source>
        <translation>Not started</translation>
    </message>
    <message id="examDayBlockStateRunning">
        <source>Läuft</source>
        <translation>In progress</translation>
    </message>
    <message id="examDayBlockStateExpired">
        <source>Zeit abgelaufen</source>
        <translation>Time is up</translation>
    </message>
    <message id="examDayBlockStateSubmitted">
        <source>Abgegeben</source>
        <translation>Submitted</translation>
    </message>
    <message id="examDaySessionScheduled">
        <source>Geplant</source>
        <translation>Scheduled</translation>
    </message>
    <message id="examDaySessionOpen">
        <source>Geöffnet</source>
        <translation>Open</translation>
    </message>
    <message id="examDaySessionClosed">
        <source>Beendet</source>
        <translation>Closed</translation>
    </message>
    <message id="examDaySessionCancelled">
        <source>Abgesagt</source>
        <translation>Cancelled</translation>
    </message>
    <message id="examDayOutcomePassed">
        <source>Bestanden</source>
        <translation>Passed</translation>
    </message>
    <message id="examDayOutcomeFailed">
        <source>Nicht bestanden</source>
        <translation>Not passed</translation>
    </message>
    <message id="examDayOutcomeIncomplete">
        <source>Bewertung ausstehend</source>
        <translation>Pending marks</translation>
    </message>
    <message id="examDaySkillLesen">
        <source>Lesen</source>
        <translation>Read</translation>
    </message>
    <message id="examDaySkillSprachbausteine">
        <source>Sprachbausteine</source>
        <translation>Grammar in context</translation>
    </message>
    <message id="examDaySkillHoeren">
        <source>Hören</source>
        <translation>Listen</translation>
    </message>
    <message id="examDaySkillSchreiben">
        <source>Schreiben</source>
        <translation>Write</translation>
    </message>
    <message id="examDaySkillSprechen">
        <source>Sprechen</source>
        <translation>Speak</translation>
    </message>
    <message id="examDayResultTitle">
        <source>Ihr Ergebnis</source>
        <translation>Your result</translation>
    </message>
    <message id="examDayResultNotReleasedTitle">
        <source>Ihr Zentrum hat die Ergebnisse noch nicht veröffentlicht.</source>
        <translation>Your center has not published the results yet.</translation>
    </message>
    <message id="examDayResultNotReleasedHint">
        <source>Das ist normal: Ergebnisse können Stunden oder Tage dauern. Sie werden benachrichtigt.</source>
        <translation>This is normal: results can take hours or days. You will be notified.</translation>
    </message>
    <message id="examDayResultAwaitingCentre">
        <source>Wartet auf Ihr Zentrum</source>
        <translation>Awaiting your center</translation>
    </message>
    <message id="examDayResultWritten">
        <source>Schriftlich</source>
        <translation>Written</translation>
    </message>
    <message id="examDayResultOral">
        <source>Mündlich</source>
        <translation>Oral</translation>
    </message>
    <message id="examDayResultHalfPoints">
        <source>%1 / %2 Punkte</source>
        <translation>%1 / %2 points</translation>
    </message>
    <message id="examDayResultReached">
        <source>Erreicht</source>
        <translation>Reached</translation>
    </message>
    <message id="examDayResultNotReached">
        <source>Nicht erreicht</source>
        <translation>Not reached</translation>
    </message>
    <message id="examDayResultRule">
        <source>vesk verlangt 60 % im schriftlichen und 60 % im mündlichen Teil, getrennt. Ein gutes schriftliches Ergebnis gleicht einen schwachen mündlichen Teil nicht aus.</source>
        <translation>vesk requires 60% of the written part and 60% of the oral part, separately. A good written score does not make up for a weak oral.</translation>
    </message>
    <message id="examDayResultSectionLabel">
        <source>%1 · Teil %2</source>
        <translation>%1 · Teil %2</translation>
    </message>
    <message id="grammarTrackHeuteSubtitle">
        <source>Lektion + Übungen des Tages</source>
        <translation>Lesson + drills of the day</translation>
    </message>
    <message id="grammarTrackHeutePrompt">
        <source>Automatisches Thema des Tages</source>
        <translation>Automatic theme of the day</translation>
    </message>
    <message id="grammarTrackQcmSubtitle">
        <source>3 Stufen · mit Timer</source>
        <translation>3 levels · with timer</translation>
    </message>
    <message id="grammarTrackQcmPrompt">
        <source>Dort weitermachen, wo du aufgehört hast</source>
        <translation>Resume where you left off</translation>
    </message>
    <message id="grammarChoiceTitle">
        <source>Wie möchtest du üben?</source>
        <translation>How do you want to practice?</translation>
    </message>
    <message id="grammarChoiceDescription">
        <source>Lektion des Tages oder Prüfungs-QCM.</source>
        <translation>Today’s lesson or exam-style MCQ.</translation>
    </message>
    <message id="grammarLessonDay">
        <source>Tag %1</source>
        <translation>Day %1</translation>
    </message>
    <message id="grammarLessonRule">
        <source>Regel</source>
        <translation>Rule</translation>
    </message>
    <message id="grammarLessonNotes">
        <source>Hinweise</source>
        <translation>Notes</translation>
    </message>
    <message id="grammarLessonExamples">
        <source>Beispiele</source>
        <translation>Examples</translation>
    </message>
    <message id="grammarLessonFinish">
        <source>Lektion abschließen</source>
        <translation>Finish lesson</translation>
    </message>
    <message id="grammarLessonContinueExercises">
        <source>Übungen fortsetzen</source>
        <translation>Continue exercises</translation>
    </message>
    <message id="speakingSttStartFailed">
        <source>Das Mikrofon konnte nicht gestartet werden. Bitte erneut versuchen.</source>
        <translation>The microphone could not be started. Please try again.</translation>
    </message>
    <message id="speakingSttStoppedAfterErrors">
        <source>Die Spracherkennung wurde nach wiederholten Fehlern beendet. Schalten Sie das Mikrofon erneut ein.</source>
        <translation>Speech recognition stopped after repeated errors. Turn the microphone on again.</translation>
    </message>
    <message id="speakingPeerRoomRateLimited">
        <source>Zu viele Räume erstellt. Bitte in einer Minute erneut versuchen.</source>
        <translation>Too many rooms created. Please try again in a minute.</translation>
    </message>
    <message id="speakingPeerRoomNotFound">
        <source>Dieser Raum existiert nicht oder ist abgelaufen.</source>
        <translation>This room does not exist or has expired.</translation>
    </message>
    <message id="speakingPeerInvalidCode">
        <source>Ungültige Raum-ID. Prüfen Sie den Link oder fordern Sie eine neue Einladung an.</source>
        <translation>Invalid room ID. Check the link or ask your partner for a new invite.</translation>
    </message>
    <message id="speakingPeerRoomFull">
        <source>Dieser Raum ist voll. Bitten Sie Ihren Partner, eine neue Sitzung zu erstellen.</source>
        <translation>This room is full. Ask your partner to create a new session.</translation>
    </message>
    <message id="speakingPeerSignalingUnauthorized">
        <source>Sie sind für diesen Raum nicht autorisiert.</source>
        <translation>You are not authorized for this room.</translation>
    </message>
    <message id="speakingPeerDisplayNameRequired">
        <source>Anzeigename ist erforderlich.</source>
        <translation>Display name is required.</translation>
    </message>
    <message id="speakingPeerDisplayNameTooLong">
        <source>Der Anzeigename darf höchstens 100 Zeichen lang sein.</source>
        <translation>Display name must be at most 100 characters.</translation>
    </message>
    <message id="speakingPeerLobbyDisplayNameTooLong">
        <source>Für die Partnersuche darf der Name höchstens 30 Zeichen lang sein.</source>
        <translation>For partner search, the name must be at most 30 characters.</translation>
    </message>
    <message id="speakingPeerLobbyDisplayNameNoDigits">
        <source>Für die Partnersuche darf der Name keine Ziffern enthalten.</source>
        <translation>For partner search, the name must not contain digits.</translation>
    </message>
    <message id="speakingPeerLeaveTitle">
        <source>Sitzung verlassen?</source>
        <translation>Leave session?</translation>
    </message>
    <message id="speakingPeerLeaveMessage">
        <source>Sie kehren zum Sprechen-Bildschirm zurück. Ihr Partner wird getrennt.</source>
        <translation>You will return to the Sprechen screen. Your partner will be disconnected.</translation>
    </message>
    <message id="speakingPeerCancel">
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message id="speakingPeerLeaveAction">
        <source>Verlassen</source>
        <translation>Leave</translation>
    </message>
    <message id="signInWaitTitle">
        <source>Anmeldung wird noch geprüft</source>
        <translation>Still checking your sign-in</translation>
    </message>
    <message id="signInWaitText">
        <source>Der Passwortspeicher des Systems hat nicht rechtzeitig geantwortet. Falls er nach einem Passwort fragt, entsperren Sie ihn und wählen Sie dann „Erneut versuchen“.</source>
        <translation>The system’s password store did not answer in time. If it asks for a password, unlock it, then choose “Try again”.</translation>
    </message>
    <message id="signInWaitRetry">
        <source>Erneut versuchen</source>
        <translation>Try again</translation>
    </message>
    <message id="listeningPlaybackFailed">
        <source>Die Aufnahme konnte nicht abgespielt werden. Prüfen Sie die Tonausgabe (Lautsprecher oder Kopfhörer) und drücken Sie erneut auf Abspielen.</source>
        <translation>The recording could not be played. Check your sound output (speakers or headphones), then press play again.</translation>
    </message>
    <message id="writingLeave">
        <source>Beenden</source>
        <translation>Leave</translation>
    </message>
    <message id="writingTeilTitle">
        <source>Teil %1</source>
        <translation>Part %1</translation>
    </message>
    <message id="writingTextHint">
        <source>Schreiben Sie Ihren Text hier…</source>
        <translation>Write your text here…</translation>
    </message>
    <message id="writingTextRequired">
        <source>Schreiben Sie Ihren Text, bevor Sie absenden.</source>
        <translation>Write your text before submitting.</translation>
    </message>
    <message id="writingExerciseShowcaseTitle">
        <source>Schreiben und prüfen</source>
        <translation>Write and validate</translation>
    </message>
    <message id="writingExerciseShowcaseDescription">
        <source>Lies die Aufgabe, gib deinen Text ein und prüfe ihn mit dieser Schaltfläche. Während dieser Tour wird nichts gespeichert (im Demo-Modus kann außerhalb der Tour ein Kontingent gelten).</source>
        <translation>Read the prompt, type your text, then use this button to get feedback. During this tour nothing is saved (in demo mode, a quota may apply outside the tour).</translation>
    </message>
    <message id="writingSubmit">
        <source>Absenden</source>
        <translation>Submit</translation>
    </message>
    <message id="writingBriefTab">
        <source>Aufgabe</source>
        <translation>Task</translation>
    </message>
    <message id="writingTextTab">
        <source>Ihr Text</source>
        <translation>Your text</translation>
    </message>
    <message id="writingSubmitReceivedTitle">
        <source>Antwort gesendet</source>
        <translation>Answer submitted</translation>
    </message>
    <message id="writingSubmitReceivedMessage">
        <source>Die Korrektur wird angezeigt, sobald sie fertig ist.</source>
        <translation>Your correction will appear when it is ready.</translation>
    </message>
    <message id="writingCorrectionReadyTitle">
        <source>Korrektur bereit</source>
        <translation>Correction ready</translation>
    </message>
    <message id="writingCorrectionScoreLine">
        <source>Punktzahl: %1 %</source>
        <translation>Score: %1%</translation>
    </message>
    <message id="writingCorrectionReadyTapHint">
        <source>Tippen Sie, um die vollständige Korrektur anzuzeigen.</source>
        <translation>Tap to view the full correction.</translation>
    </message>
    <message id="writingCorrectionReadyMessage">
        <source>Punktzahl: %1 %
Tippen Sie, um die vollständige Korrektur anzuzeigen.</source>
        <translation>Score: %1%
Tap to view the full correction.</translation>
    </message>
    <message id="writingPrepTitle">
        <source>Vorbereitung</source>
        <translation>Vorbereitung</translation>
    </message>
    <message id="writingPrepContinue">
        <source>Weiter</source>
        <translation>Weiter</translation>
    </message>
    <message id="writingPrepNetworkError">
        <source>Netzwerkfehler</source>
        <translation>Network error</translation>
    </message>
    <message id="writingPrepPlannedOrder">
        <source>Leitpunkte — geplante Reihenfolge</source>
        <translation>Leitpunkte — planned order</translation>
    </message>
    <message id="writingPrepChecklist">
        <source>Checkliste</source>
        <translation>Checklist</translation>
    </message>
    <message id="grammarQcmLockedNotice">
        <source>Schließe die vorherige Stufe ab, um diese freizuschalten.</source>
        <translation>Finish the previous level to unlock this one.</translation>
    </message>
    <message id="grammarQcmRemarkRetry">
        <source>Lies die Lektion noch einmal und versuche es erneut.</source>
        <translation>Review the lesson and try again.</translation>
    </message>
    <message id="grammarQcmRemarkWell">
        <source>Gut gemacht — bis morgen.</source>
        <translation>Nice work — come back tomorrow.</translation>
    </message>
    <message id="grammarQcmLevelTitle">
        <source>Stufe %1</source>
        <translation>Level %1</translation>
    </message>
    <message id="grammarQcmLevelEasy">
        <source>Grundlagen · kurze Karten</source>
        <translation>Basics · short cards</translation>
    </message>
    <message id="grammarQcmLevelMedium">
        <source>Mittel · mehr Fallen</source>
        <translation>Intermediate · more traps</translation>
    </message>
    <message id="grammarQcmLevelHard">
        <source>Fortgeschritten · höheres Tempo</source>
        <translation>Advanced · faster pace</translation>
    </message>
    <message id="grammarQcmOpenConfig">
        <source>Konfiguration öffnen</source>
        <translation>Open configuration</translation>
    </message>
    <message id="grammarQcmOverline">
        <source>Grammatik QCM</source>
        <translation>Grammatik QCM</translation>
    </message>
    <message id="grammarQcmPickLevel">
        <source>Stufe wählen</source>
        <translation>Pick a level</translation>
    </message>
    <message id="grammarQcmIntro">
        <source>Teste dein Niveau: starte mit der ersten Stufe und schalte die nächsten durch Fortschritt frei.</source>
        <translation>Test your level: start with the first one, then unlock the next as you progress.</translation>
    </message>
    <message id="grammarQcmProgress">
        <source>Fortschritt</source>
        <translation>Progress</translation>
    </message>
    <message id="grammarQcmConfigNotFound">
        <source>In Entwicklung</source>
        <translation>Under development</translation>
    </message>
    <message id="grammarQcmConfigErrorTitle">
        <source>Netzwerkfehler</source>
        <translation>Network error</translation>
    </message>
    <message id="grammarQcmConfigRetry">
        <source>Wiederholen</source>
        <translation>Retry</translation>
    </message>
    <message id="grammarQcmConfigTitle">
        <source>Konfiguration</source>
        <translation>Configuration</translation>
    </message>
    <message id="grammarQcmConfigPractice">
        <source>Training</source>
        <translation>Practice</translation>
    </message>
    <message id="grammarQcmConfigExam">
        <source>Prüfung</source>
        <translation>Exam</translation>
    </message>
    <message id="grammarQcmConfigPracticeHint">
        <source>MCQ-Karten ohne Timer. Ihr Ergebnis erscheint in der Historie dieses Teils.</source>
        <translation>MCQ cards with no timer. Your score is added to this Teil’s history.</translation>
    </message>
    <message id="grammarQcmConfigExamHint">
        <source>Timer aktiv — wie eine Mini-Prüfung.</source>
        <translation>Timer on — like a mini exam.</translation>
    </message>
    <message id="grammarQcmConfigHistory">
        <source>Verlauf</source>
        <translation>History</translation>
    </message>
    <message id="grammarQcmConfigNoAttempts">
        <source>Noch keine Versuche</source>
        <translation>No attempts yet</translation>
    </message>
    <message id="grammarQcmConfigNoAttemptsHint">
        <source>Starten Sie Ihren ersten Kartensatz!</source>
        <translation>Start your first card set!</translation>
    </message>
    <message id="grammarQcmConfigStart">
        <source>Starten</source>
        <translation>Start</translation>
    </message>
    <message id="grammarQcmConfigDuration">
        <source>Dauer</source>
        <translation>Duration</translation>
    </message>
    <message id="grammarQcmResume">
        <source>Weiter bei Karte %1 / %2</source>
        <translation>Resume at card %1 / %2</translation>
    </message>
    <message id="grammarQcmCardOf">
        <source> · Karte %1 von %2</source>
        <translation> · card %1 of %2</translation>
    </message>
    <message id="grammarQcmPoints">
        <source>Punkte %1</source>
        <translation>Score %1</translation>
    </message>
    <message id="grammarQcmCheck">
        <source>Prüfen</source>
        <translation>Check</translation>
    </message>
    <message id="grammarQcmFinish">
        <source>Beenden</source>
        <translation>Finish</translation>
    </message>
    <message id="grammarQcmNextCard">
        <source>Nächste Karte</source>
        <translation>Next card</translation>
    </message>
    <message id="grammarQcmClozeLabel">
        <source>Lücke ausfüllen</source>
        <translation>Fill in the blank</translation>
    </message>
    <message id="grammarQcmClozeHint">
        <source>Deine Antwort</source>
        <translation>Your answer</translation>
    </message>
    <message id="grammarQcmMcqLabel">
        <source>Wählen Sie die richtige Form</source>
        <translation>Choose the correct form</translation>
    </message>
    <message id="grammarQcmVerdictRight">
        <source>Richtig!</source>
        <translation>Correct!</translation>
    </message>
    <message id="grammarQcmVerdictWrong">
        <source>Nicht ganz</source>
        <translation>Not quite</translation>
    </message>
    <message id="grammarQcmCorrectAnswer">
        <source>Richtige Antwort:</source>
        <translation>Correct answer:</translation>
    </message>
    <message id="grammarResultYourAnswer">
        <source>Deine Antwort: %1</source>
        <translation>Your answer: %1</translation>
    </message>
    <message id="grammarResultUnavailable">
        <source>Die detaillierte Korrektur ist für diesen Versuch nicht verfügbar (zu alt). Wiederholen Sie die Übung, um sie zu speichern.</source>
        <translation>Detailed correction is not available for this attempt (too old). Redo the exercise to save it.</translation>
    </message>
    <message id="grammarResultRetry">
        <source>Wiederholen</source>
        <translation>Retry</translation>
    </message>
    <message id="vocabHeroOverline">
        <source>Wörter der Woche</source>
        <translation>Word of the week</translation>
    </message>
    <message id="vocabHeroTitle">
        <source>Modelltest %1</source>
        <translation>Modelltest %1</translation>
    </message>
    <message id="vocabCountKnown">
        <source>Gekonnt</source>
        <translation>Known</translation>
    </message>
    <message id="vocabCountLearning">
        <source>Üben</source>
        <translation>Reviewing</translation>
    </message>
    <message id="vocabCountNew">
        <source>Neu</source>
        <translation>New</translation>
    </message>
    <message id="vocabHeroDeck">
        <source>Wörter-Stapel</source>
        <translation>Swipe deck</translation>
    </message>
    <message id="vocabHeroQuiz">
        <source>Multiple-Choice-Quiz</source>
        <translation>Multiple-choice quiz</translation>
    </message>
    <message id="vocabSearchHint">
        <source>Wort suchen</source>
        <translation>Search a word</translation>
    </message>
    <message id="vocabEmptyGroup">
        <source>Noch keine Wörter in dieser Gruppe</source>
        <translation>No words in this group yet</translation>
    </message>
    <message id="vocabNoSearchResult">
        <source>Kein Wort gefunden</source>
        <translation>No word found</translation>
    </message>
    <message id="vocabQuizNotEnoughWords">
        <source>Noch nicht genug Wörter für ein Quiz</source>
        <translation>Not enough words for a quiz yet</translation>
    </message>
    <message id="vocabQuizRound">
        <source>Runde %1</source>
        <translation>Round %1</translation>
    </message>
    <message id="vocabQuizStreak">
        <source>%1 in Folge</source>
        <translation>%1 in a row</translation>
    </message>
    <message id="vocabQuizCorrect">
        <source>Richtig!</source>
        <translation>Correct!</translation>
    </message>
    <message id="vocabQuizNotQuite">
        <source>Nicht ganz</source>
        <translation>Not quite</translation>
    </message>
    <message id="vocabQuizAnswerWas">
        <source>Antwort: %1</source>
        <translation>Answer: %1</translation>
    </message>
    <message id="vocabQuizNext">
        <source>Weiter</source>
        <translation>Next</translation>
    </message>
    <message id="vocabQuizSeeResults">
        <source>Ergebnis ansehen</source>
        <translation>See results</translation>
    </message>
    <message id="vocabQuizRemarkRetry">
        <source>Wiederhole die verpassten Wörter und versuche es erneut.</source>
        <translation>Review the words you missed and try again.</translation>
    </message>
    <message id="vocabQuizRemarkGreat">
        <source>Starke Runde – weiter so!</source>
        <translation>Great round — keep going!</translation>
    </message>
    <message id="vocabQuizNewQuestions">
        <source>10 neue Fragen</source>
        <translation>10 new questions</translation>
    </message>
    <message id="vocabDeckTitle">
        <source>Wörter-Stapel</source>
        <translation>Swipe deck</translation>
    </message>
    <message id="vocabDeckEmpty">
        <source>Hier gibt es noch nichts zu wischen</source>
        <translation>Nothing to swipe here yet</translation>
    </message>
    <message id="vocabDeckCounts">
        <source>Gekonnt %1 · Üben %2</source>
        <translation>Known %1 · Reviewing %2</translation>
    </message>
    <message id="vocabDeckFrontHint">
        <source>Tippe auf die Karte für die Bedeutung</source>
        <translation>Tap the card to reveal the meaning</translation>
    </message>
    <message id="vocabDeckStampKnown">
        <source>GEKONNT</source>
        <translation>KNOWN</translation>
    </message>
    <message id="vocabDeckStampLearning">
        <source>ÜBEN</source>
        <translation>REVIEW</translation>
    </message>
    <message id="vocabDeckDoneTitle">
        <source>Stapel geschafft!</source>
        <translation>Deck finished!</translation>
    </message>
    <message id="vocabDeckDoneSummary">
        <source>%1 gekonnt · %2 zum Üben</source>
        <translation>%1 known · %2 to review</translation>
    </message>
    <message id="vocabDeckRestart">
        <source>Nochmal</source>
        <translation>Go again</translation>
    </message>
    <message id="vocabDeckLeave">
        <source>Zurück zu den Wörtern</source>
        <translation>Back to the words</translation>
    </message>
    <message id="writingResultHeading">
        <source>Ihr Ergebnis</source>
        <translation>Your result</translation>
    </message>
    <message id="writingResultFactPointsCovered">
        <source>Bearbeitete Punkte</source>
        <translation>Points covered</translation>
    </message>
    <message id="writingResultCorrectedText">
        <source>Korrigierter Text</source>
        <translation>Corrected text</translation>
    </message>
    <message id="writingResultCopyCorrectedText">
        <source>Korrigierten Text kopieren</source>
        <translation>Copy corrected text</translation>
    </message>
    <message id="writingResultCopied">
        <source>In die Zwischenablage kopiert</source>
        <translation>Copied to clipboard</translation>
    </message>
    <message id="writingResultTrackChanges">
        <source>Änderungsverfolgung</source>
        <translation>Track changes</translation>
    </message>
    <message id="writingResultDetailUnavailable">
        <source>Die detaillierte Korrektur konnte nicht geladen werden. Punktzahl und Feedback sind weiterhin verfügbar.</source>
        <translation>The detailed correction could not be loaded. Score and feedback are still available.</translation>
    </message>
    <message id="writingResultErrorsInDetail">
        <source>Fehler im Detail</source>
        <translation>Errors in detail</translation>
    </message>
    <message id="writingCorrectionUnavailable">
        <source>Korrekturdetails sind für diesen Versuch nicht verfügbar.</source>
        <translation>Correction details are not available for this attempt.</translation>
    </message>
    <message id="writingHubTitle">
        <source>Schreiben</source>
        <translation>Schreiben</translation>
    </message>
    <message id="writingHubEyebrow">
        <source>Modul · Schreiben</source>
        <translation>Module · writing</translation>
    </message>
    <message id="writingHubDescription">
        <source>Wählen Sie einen Teil und schreiben Sie nach der Aufgabe. Korrektur nach dem Absenden.</source>
        <translation>Choose a Teil and write according to the brief. Correction after submit.</translation>
    </message>
    <message id="writingHubProgress">
        <source>Fortschritt</source>
        <translation>Progress</translation>
    </message>
    <message id="writingHubExerciseType">
        <source>Übungstyp</source>
        <translation>Exercise type</translation>
    </message>
    <message id="writingConfigNotFound">
        <source>In Entwicklung</source>
        <translation>Under development</translation>
    </message>
    <message id="writingConfigNetworkError">
        <source>Netzwerkfehler</source>
        <translation>Network error</translation>
    </message>
    <message id="writingConfigRetry">
        <source>Wiederholen</source>
        <translation>Retry</translation>
    </message>
    <message id="writingConfigTitle">
        <source>Einstellung</source>
        <translation>Configuration</translation>
    </message>
    <message id="writingConfigTraining">
        <source>Training</source>
        <translation>Training</translation>
    </message>
    <message id="writingConfigTimed">
        <source>Zeitgesteuert</source>
        <translation>Timed</translation>
    </message>
    <message id="writingConfigTrainingHint">
        <source>Nehmen Sie sich Zeit zum Üben.</source>
        <translation>Take your time to practice.</translation>
    </message>
    <message id="writingConfigTimedHint">
        <source>Der Timer wird wie in der Prüfung aktiviert.</source>
        <translation>The timer will be enabled as in the exam.</translation>
    </message>
    <message id="writingConfigHistory">
        <source>Verlauf</source>
        <translation>History</translation>
    </message>
    <message id="writingConfigNoAttempts">
        <source>Keine Versuche aufgezeichnet</source>
        <translation>No attempts recorded</translation>
    </message>
    <message id="writingConfigFirstExercise">
        <source>Starten Sie Ihre erste Übung!</source>
        <translation>Start your first exercise!</translation>
    </message>
    <message id="writingConfigStart">
        <source>Übung starten</source>
        <translation>Start exercise</translation>
    </message>
    <message id="writingConfigView">
        <source>Übung ansehen</source>
        <translation>View exercise</translation>
    </message>
    <message id="writingConfigDuration">
        <source>Dauer</source>
        <translation>Duration</translation>
    </message>
    <message id="sivraDailyLimit">
        <source>Sie haben Ihre 2 Sivra-Sitzungen für heute verbraucht.</source>
        <translation>You have used your 2 Sivra sessions for today.</translation>
    </message>
    <message id="sivraBusyToday">
        <source>Sivra ist heute stark nachgefragt. Versuchen Sie es morgen erneut.</source>
        <translation>Sivra is in high demand today. Try again tomorrow.</translation>
    </message>
    <message id="sivraBusyNow">
        <source>Sivra spricht gerade mit jemand anderem. Versuchen Sie es in wenigen Minuten erneut.</source>
        <translation>Sivra is talking with someone else. Try again in a few minutes.</translation>
    </message>
    <message id="sivraRequiresAccount">
        <source>Melden Sie sich mit einem Schülerkonto an, um Sivra-Sitzungen zu nutzen.</source>
        <translation>Sign in with a student account to access Sivra sessions.</translation>
    </message>
    <message id="speakingSivraLiveWebOnly">
        <source>Sivra-Live-Audio ist vorerst in der Web-App verfügbar. Nutzen Sie den Browser oder Teile / einen Partner.</source>
        <translation>Sivra Live audio is available in the web app for now. Try the browser, or practice with Teile / a partner.</translation>
    </message>
    <message id="speakingSivraLiveBridgeMissing">
        <source>Die Live-Audio-Brücke konnte nicht geladen werden. Seite neu laden und erneut versuchen.</source>
        <translation>Live audio bridge failed to load. Refresh the page and try again.</translation>
    </message>
    <message id="speakingSivraNoConnection">
        <source>Keine Verbindung. Prüfen Sie das Netzwerk und versuchen Sie es erneut.</source>
        <translation>No connection. Check your network and try again.</translation>
    </message>
    <message id="speakingLiveRequestFailed">
        <source>Sivra-Sitzung konnte nicht gestartet werden. Bitte erneut versuchen.</source>
        <translation>Could not start an Sivra session. Please try again.</translation>
    </message>
    <message id="speakingLiveTokenInvalidResponse">
        <source>Sivra-Sitzung konnte nicht gestartet werden. Bitte erneut versuchen.</source>
        <translation>Could not start an Sivra session. Please try again.</translation>
    </message>
    <message id="speakingPushToTalkIdleLabel">
        <source>Tippen zum Sprechen</source>
        <translation>Tap to speak</translation>
    </message>
    <message id="speakingPushToTalkRecordingLabel">
        <source>Aufnahme…</source>
        <translation>Recording…</translation>
    </message>
    <message id="speakingPushToTalkProcessingLabel">
        <source>Wird gesendet…</source>
        <translation>Sending…</translation>
    </message>
    <message id="speakingSivraEyebrow">
        <source>Sprechen · Sivra</source>
        <translation>Sprechen · Sivra</translation>
    </message>
    <message id="speakingSivraExaminerTitle">
        <source>Sivra, KI-Prüferin</source>
        <translation>Sivra, AI examiner</translation>
    </message>
    <message id="speakingSivraCameraDisabled">
        <source>Kamera deaktiviert</source>
        <translation>Camera disabled</translation>
    </message>
    <message id="speakingSivraListening">
        <source>Hört zu…</source>
        <translation>Listening…</translation>
    </message>
    <message id="speakingSivraThreadHintExaminer">
        <source>Sie sind verbunden. Sprechen Sie deutlich — Sivra antwortet live.</source>
        <translation>You are connected. Speak clearly — Sivra will answer live.</translation>
    </message>
    <message id="speakingSivraThreadHintLearner">
        <source>Sprechen Sie frei. Sivra führt das Gespräch live.</source>
        <translation>Speak freely. Sivra guides the conversation live.</translation>
    </message>
    <message id="speakingCallBack">
        <source>Zurück</source>
        <translation>Back</translation>
    </message>
    <message id="speakingCallYou">
        <source>Sie</source>
        <translation>You</translation>
    </message>
    <message id="speakingCallMuteMic">
        <source>Mikrofon stummschalten</source>
        <translation>Mute microphone</translation>
    </message>
    <message id="speakingCallUnmuteMic">
        <source>Mikrofon aktivieren</source>
        <translation>Unmute microphone</translation>
    </message>
    <message id="speakingCallVideoOff">
        <source>Video ausschalten</source>
        <translation>Turn off video</translation>
    </message>
    <message id="speakingCallVideoOn">
        <source>Video einschalten</source>
        <translation>Turn on video</translation>
    </message>
    <message id="speakingSttSandboxTitle">
        <source>Mikro- und Stimmtest</source>
        <translation>Micro &amp; voice test</translation>
    </message>
    <message id="speakingSttSandboxInstructions">
        <source>Tippen Sie zweimal auf das Mikro: sprechen, dann stoppen. Prüfen Sie die Transkription unten.</source>
        <translation>Tap the mic twice: start speaking, then stop. Check the transcription below.</translation>
    </message>
    <message id="speakingSttSandboxUnavailable">
        <source>Spracherkennung auf diesem Gerät nicht verfügbar. Nutzen Sie ein Telefon oder erlauben Sie das Mikro.</source>
        <translation>Speech recognition is not available on this device. Use a phone or grant microphone permission.</translation>
    </message>
    <message id="speakingSttSandboxGermanDetected">
        <source>STT: Deutsch (de_DE) auf dem Gerät erkannt</source>
        <translation>STT: German (de_DE) detected on this device</translation>
    </message>
    <message id="speakingSttSandboxNoGermanVoice">
        <source>TTS: keine deutsche Stimme — DE-Stimme in den Systemeinstellungen installieren</source>
        <translation>TTS: no German voice — install a DE voice in system settings</translation>
    </message>
    <message id="speakingSttSandboxTestVoice">
        <source>Prüferstimme testen (TTS)</source>
        <translation>Test examiner voice (TTS)</translation>
    </message>
    <message id="speakingSttSandboxLastTranscription">
        <source>Letzte Transkription</source>
        <translation>Last transcription</translation>
    </message>
    <message id="speakingSttSandboxNothingYet">
        <source>Noch keine Transkription. Nutzen Sie das Mikro oben.</source>
        <translation>Nothing transcribed yet. Use the mic above.</translation>
    </message>
    <message id="speakingSttSandboxNoSpeech">
        <source>Keine Sprache erkannt. Bitte erneut versuchen.</source>
        <translation>No speech detected. Try again.</translation>
    </message>
    <message id="speakingSttSandboxGermanMissing">
        <source>STT: Paket de_DE fehlt (%1 Sprachen gelistet). Deutsch in den Systemeinstellungen installieren.</source>
        <translation>STT: de_DE pack missing (%1 locales listed). Install German in system settings.</translation>
    </message>
    <message id="speakingSttSandboxVoiceLine">
        <source>TTS: %1 (%2)</source>
        <translation>TTS: %1 (%2)</translation>
    </message>
    <message id="speakingHubTitle">
        <source>Sprechen</source>
        <translation>Sprechen</translation>
    </message>
    <message id="speakingHubEyebrow">
        <source>Modul · Sprechen</source>
        <translation>Module · speaking</translation>
    </message>
    <message id="speakingHubDescription">
        <source>Wählen Sie einen Teil zum Sprechenüben. Vorbereitung, Sprechen, dann Ihre Bewertung.</source>
        <translation>Choose a Teil to practise speaking. Prep, talk, then your score.</translation>
    </message>
    <message id="speakingHubProgress">
        <source>Fortschritt</source>
        <translation>Progress</translation>
    </message>
    <message id="speakingHubExerciseType">
        <source>Übungstyp</source>
        <translation>Exercise type</translation>
    </message>
    <message id="speakingConfigNotFound">
        <source>In Entwicklung</source>
        <translation>Under development</translation>
    </message>
    <message id="speakingConfigNetworkError">
        <source>Netzwerkfehler</source>
        <translation>Network error</translation>
    </message>
    <message id="speakingConfigRetry">
        <source>Wiederholen</source>
        <translation>Retry</translation>
    </message>
    <message id="speakingConfigTitle">
        <source>Einstellung</source>
        <translation>Configuration</translation>
    </message>
    <message id="speakingConfigTraining">
        <source>Training</source>
        <translation>Training</translation>
    </message>
    <message id="speakingConfigTimed">
        <source>Zeitgesteuert</source>
        <translation>Timed</translation>
    </message>
    <message id="speakingConfigTrainingHint">
        <source>Nehmen Sie sich Zeit. Ideal zum Lernen, Üben und Wiederholen ohne Stress.</source>
        <translation>Take your time. Ideal mode to learn, practice and repeat without stress.</translation>
    </message>
    <message id="speakingConfigTimedHint">
        <source>Der Timer wird aktiviert. Sie müssen die vorgegebene Zeit wie in der offiziellen Prüfung einhalten.</source>
        <translation>The timer will be active. You must respect the time limit as in the official exam.</translation>
    </message>
    <message id="speakingConfigHistory">
        <source>Verlauf</source>
        <translation>History</translation>
    </message>
    <message id="speakingConfigNoAttempts">
        <source>Keine Versuche aufgezeichnet</source>
        <translation>No attempts recorded</translation>
    </message>
    <message id="speakingConfigFirstExercise">
        <source>Starten Sie Ihre erste Übung!</source>
        <translation>Start your first exercise!</translation>
    </message>
    <message id="speakingConfigStart">
        <source>Übung starten</source>
        <translation>Start exercise</translation>
    </message>
    <message id="speakingConfigView">
        <source>Übung ansehen</source>
        <translation>View exercise</translation>
    </message>
    <message id="speakingConfigDuration">
        <source>Dauer</source>
        <translation>Duration</translation>
    </message>
    <message id="speakingEvaluationReadyTitle">
        <source>Bewertung verfügbar</source>
        <translation>Evaluation ready</translation>
    </message>
    <message id="speakingEvaluationReadyMessage">
        <source>Gesamtpunktzahl: %1%
Tippen, um das vollständige Ergebnis zu sehen.</source>
        <translation>Overall score: %1%
Tap to view the full result.</translation>
    </message>
    <message id="speakingEvaluationDetailTitle">
        <source>Bewertung im Detail</source>
        <translation>Evaluation detail</translation>
    </message>
    <message id="speakingEvaluationUnavailable">
        <source>Bewertungsergebnis nicht verfügbar. Starten Sie eine neue Übung.</source>
        <translation>Evaluation result unavailable. Start another exercise.</translation>
    </message>
    <message id="speakingExerciseNetworkError">
        <source>Netzwerkfehler</source>
        <translation>Network error</translation>
    </message>
    <message id="speakingExerciseUnderDevelopment">
        <source>In Entwicklung</source>
        <translation>Under development</translation>
    </message>
    <message id="speakingExerciseTrainingLabel">
        <source>Training</source>
        <translation>Training</translation>
    </message>
    <message id="speakingExerciseFinish">
        <source>Beenden</source>
        <translation>Finish</translation>
    </message>
    <message id="speakingExercisePointsToCover">
        <source>Punkte zu behandeln</source>
        <translation>Points to cover</translation>
    </message>
    <message id="speakingExerciseKeywordsHint">
        <source>Nutzen Sie diese Zeit, um Stichwörter zu notieren.</source>
        <translation>Use this time to note keywords.</translation>
    </message>
    <message id="speakingExerciseTopicDisappears">
        <source>Das Thema verschwindet am Ende der Vorbereitungszeit.</source>
        <translation>The subject will disappear at the end of the countdown.</translation>
    </message>
    <message id="speakingExerciseReady">
        <source>Ich bin bereit</source>
        <translation>I'm ready</translation>
    </message>
    <message id="speakingExerciseNothingToEvaluate">
        <source>Nichts zu bewerten. Sprechen oder tippen Sie Ihre Antwort, bevor Sie beenden.</source>
        <translation>Nothing to evaluate. Speak or type your answer before finishing.</translation>
    </message>
    <message id="speakingExerciseCameraUnavailable">
        <source>Die Berechtigung wurde verweigert oder die Kamera ist nicht verfügbar.</source>
        <translation>Permission was denied or camera is unavailable.</translation>
    </message>
    <message id="speakingExerciseCameraRequiredTitle">
        <source>Kamera erforderlich</source>
        <translation>Camera required</translation>
    </message>
    <message id="speakingExerciseCameraRequiredBody">
        <source>Aktivieren Sie Ihre Kamera, um fortzufahren.</source>
        <translation>Activate your camera to continue.</translation>
    </message>
    <message id="speakingExerciseCameraCancel">
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message id="speakingExerciseActivateCamera">
        <source>Kamera aktivieren</source>
        <translation>Activate camera</translation>
    </message>
    <message id="speakingExerciseSivraStartFailed">
        <source>Sivra-Sitzung konnte nicht gestartet werden. Bitte erneut versuchen.</source>
        <translation>Could not start an Sivra session. Please try again.</translation>
    </message>
    <message id="speakingExerciseSpeakAgain">
        <source>Erneut sprechen</source>
        <translation>Speak again</translation>
    </message>
    <message id="examDayCentreLabel">
        <source>Zentrum · vesk B1</source>
        <translation>Center · vesk B1</translation>
    </message>
    <message id="examDayTitle">
        <source>Prüfungen Ihres Zentrums</source>
        <translation>Center exams</translation>
    </message>
    <message id="examDaySubtitle">
        <source>Probeprüfungen Ihres Zentrums unter echten Prüfungsbedingungen.</source>
        <translation>Mock exams organised by your center, under real exam timing.</translation>
    </message>
    <message id="examDayEmptyTitle">
        <source>Keine Prüfung geplant</source>
        <translation>No exam planned</translation>
    </message>
    <message id="examDayEmptyHint">
        <source>Sobald Ihr Zentrum Sie zu einer Prüfung anmeldet, erscheint sie hier.</source>
        <translation>When your center admits you to a sitting, it appears here.</translation>
    </message>
    <message id="examDayOpensOn">
        <source>Öffnet am %1</source>
        <translation>Opens %1</translation>
    </message>
    <message id="examDayOpenUntil">
        <source>Geöffnet bis %1</source>
        <translation>Open until %1</translation>
    </message>
    <message id="examDaySubmittedPill">
        <source>Abgegeben</source>
        <translation>Submitted</translation>
    </message>
    <message id="examDayViewResult">
        <source>Ergebnis ansehen</source>
        <translation>View result</translation>
    </message>
    <message id="examDayContinue">
        <source>Fortsetzen</source>
        <translation>Continue</translation>
    </message>
    <message id="examDayStart">
        <source>Prüfung starten</source>
        <translation>Start the exam</translation>
    </message>
    <message id="examDayRetry">
        <source>Wiederholen</source>
        <translation>Retry</translation>
    </message>
    <message id="examDayNotificationsTooltip">
        <source>Benachrichtigungen</source>
        <translation>Notifications</translation>
    </message>
    <message id="examDayNotificationsTitle">
        <source>Benachrichtigungen</source>
        <translation>Notifications</translation>
    </message>
    <message id="examDayMarkAllRead">
        <source>Alle als gelesen markieren</source>
        <translation>Mark all as read</translation>
    </message>
    <message id="examDayNoNotifications">
        <source>Keine Benachrichtigungen</source>
        <translation>No notifications</translation>
    </message>
    <message id="examDayNotificationPublished">
        <source>Neue Prüfung: %1</source>
        <translation>New exam: %1</translation>
    </message>
    <message id="examDayNotificationResult">
        <source>Ihr Ergebnis ist verfügbar</source>
        <translation>Your result is available</translation>
    </message>
    <message id="examDayNotificationResultHint">
        <source>Öffnen Sie es für die Details.</source>
        <translation>Open it to view the details.</translation>
    </message>
    <message id="examDayNotificationOther">
        <source>Prüfungs-Update</source>
        <translation>Exam update</translation>
    </message>
    <message id="examDayAttemptRules">
        <source>Die Blöcke werden der Reihe nach bearbeitet. Die Uhr eines Blocks startet mit dem Block und kann nicht angehalten werden.</source>
        <translation>Blocks are taken in order. The clock of a block starts when you start it and cannot be paused.</translation>
    </message>
    <message id="examDayBlockMinutes">
        <source>%1 Min.</source>
        <translation>%1 min</translation>
    </message>
    <message id="examDayTimeLeft">
        <source>Verbleibende Zeit %1</source>
        <translation>Time left %1</translation>
    </message>
    <message id="examDayResumeBlock">
        <source>Fortsetzen</source>
        <translation>Resume</translation>
    </message>
    <message id="examDayStartBlock">
        <source>Block starten</source>
        <translation>Start this block</translation>
    </message>
    <message id="examDaySpeakingTitle">
        <source>Sprechen</source>
        <translation>Sprechen</translation>
    </message>
    <message id="examDaySpeakingLine">
        <source>Mündlicher Teil, an Ihren Prüfer übermittelt</source>
        <translation>Spoken part, sent to your examiner</translation>
    </message>
    <message id="examDaySpeakingManual">
        <source>Das Sprechen findet in Ihrem Zentrum mit einem Prüfer statt.</source>
        <translation>Sprechen takes place at your center, with an examiner.</translation>
    </message>
    <message id="examDaySpeakingIntro">
        <source>Ihr Prüfer stellt die Aufgabe. Sprechen Sie Deutsch: Ihre Worte werden als Text an Ihren Prüfer gesendet, der die Note vergibt. Jeder Teil kann nur einmal gesendet werden.</source>
        <translation>Your examiner gives you the task. Speak in German: your words are sent as text to your examiner, who gives the mark. Each Teil can be sent only once.</translation>
    </message>
    <message id="examDaySpeakingTeil">
        <source>Teil %1</source>
        <translation>Teil %1</translation>
    </message>
    <message id="examDaySpeakingSent">
        <source>Gesendet</source>
        <translation>Sent</translation>
    </message>
    <message id="examDaySpeakingStart">
        <source>Sprechen starten</source>
        <translation>Start speaking</translation>
    </message>
    <message id="examDaySpeakingStop">
        <source>Stoppen und prüfen</source>
        <translation>Stop and review</translation>
    </message>
    <message id="examDaySpeakingListening">
        <source>Hört zu…</source>
        <translation>Listening…</translation>
    </message>
    <message id="examDaySpeakingTypedNote">
        <source>Mikrofon nicht verfügbar. Geben Sie ein, was Sie gesagt haben.</source>
        <translation>Microphone unavailable. Type what you said instead.</translation>
    </message>
    <message id="examDaySpeakingTypedHint">
        <source>Geben Sie ein, was Sie gesagt haben…</source>
        <translation>Type what you said…</translation>
    </message>
    <message id="examDaySpeakingSend">
        <source>Senden</source>
        <translation>Send</translation>
    </message>
    <message id="examDaySpeakingNoSpeech">
        <source>Keine Sprache erkannt. Bitte erneut versuchen.</source>
        <translation>No speech detected. Please try again.</translation>
    </message>
    <message id="examDaySpeakingReviewTitle">
        <source>Diesen Teil senden?</source>
        <translation>Send this Teil?</translation>
    </message>
    <message id="examDaySpeakingReviewMessage">
        <source>Das ist Ihr einziger Versuch für diesen Teil. Er kann nicht erneut gesendet werden.</source>
        <translation>This is your only attempt for this Teil. It cannot be sent again.</translation>
    </message>
    <message id="examDaySpeakingSentNotice">
        <source>An Ihren Prüfer gesendet. Das ist nicht Ihre Note.</source>
        <translation>Sent to your examiner. This is not your mark.</translation>
    </message>
    <message id="examDaySpeakingAlreadySent">
        <source>Dieser Teil wurde bereits gesendet.</source>
        <translation>This Teil was already sent.</translation>
    </message>
    <message id="examDayStartBlockTitle">
        <source>Block starten?</source>
        <translation>Start this block?</translation>
    </message>
    <message id="examDayStartBlockMessage">
        <source>Die Uhr startet jetzt und kann nicht angehalten werden. Dauer: %1 Minuten.</source>
        <translation>The clock starts now and cannot be paused. Duration: %1 minutes.</translation>
    </message>
    <message id="examDayCancel">
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message id="examDayTimeLow">
        <source>Weniger als 5 Minuten übrig</source>
        <translation>Less than 5 minutes left</translation>
    </message>
    <message id="examDaySaved">
        <source>Gespeichert</source>
        <translation>Saved</translation>
    </message>
    <message id="examDaySaving">
        <source>Speichern…</source>
        <translation>Saving…</translation>
    </message>
    <message id="examDaySavedOnDevice">
        <source>Auf diesem Gerät gespeichert, wird bei Verbindung gesendet</source>
        <translation>Kept on this device, sending when the connection returns</translation>
    </message>
    <message id="examDayWords">
        <source>%1 Wörter</source>
        <translation>%1 words</translation>
    </message>
    <message id="examDayAnswered">
        <source>%1 beantwortet</source>
        <translation>%1 answered</translation>
    </message>
    <message id="examDaySubmitBlock">
        <source>Block abgeben</source>
        <translation>Submit block</translation>
    </message>
    <message id="examDaySubmitBlockTitle">
        <source>Block abgeben?</source>
        <translation>Submit this block?</translation>
    </message>
    <message id="examDaySubmitBlockMessage">
        <source>Sie können danach nicht mehr zurückkehren.</source>
        <translation>You will not be able to come back to it.</translation>
    </message>
    <message id="examDayBlockSubmitted">
        <source>Block abgegeben</source>
        <translation>Block submitted</translation>
    </message>
    <message id="examDayTimeUp">
        <source>Die Zeit ist abgelaufen</source>
        <translation>Time is up</translation>
    </message>
    <message id="examDaySubmittedLate">
        <source>Dieser Block war bereits geschlossen. Die rechtzeitig gespeicherten Antworten wurden abgegeben.</source>
        <translation>This block had already closed. The answers saved in time were submitted.</translation>
    </message>
    <message id="examDaySubmittedLateUnsent">
        <source>Dieser Block war bereits geschlossen. Die rechtzeitig gespeicherten Antworten wurden abgegeben; Antworten, die nur auf diesem Gerät gespeichert waren, konnten nicht rechtzeitig gesendet werden.</source>
        <translation>This block had already closed. The answers saved in time were submitted; answers kept only on this device could not be sent in time.</translation>
    </message>
    <message id="examDayKeptOnDeviceOnly">
        <source>Nur auf diesem Gerät gespeichert: der Block nimmt keine Antworten mehr an</source>
        <translation>Kept on this device only: the block takes no more answers</translation>
    </message>
    <message id="examDayAnswersClosed">
        <source>Die Zeit ist abgelaufen. Ihre Antworten können nicht mehr geändert werden.</source>
        <translation>Time is up. Your answers can no longer be changed.</translation>
    </message>
    <message id="examDayResultsFollow">
        <source>Ihr Zentrum veröffentlicht die Ergebnisse. Sie werden benachrichtigt.</source>
        <translation>Your center publishes the results. You will be notified.</translation>
    </message>
    <message id="examDayNoticeContinue">
        <source>Weiter</source>
        <translation>Continue</translation>
    </message>
    <message id="examDayLesenTab">
        <source>Lesen · Teil %1</source>
        <translation>Lesen · Teil %1</translation>
    </message>
    <message id="examDaySprachbausteineTab">
        <source>Sprachbausteine · Teil %1</source>
        <translation>Sprachbausteine · Teil %1</translation>
    </message>
    <message id="examDaySourceTab">
        <source>Quelle</source>
        <translation>Source</translation>
    </message>
    <message id="examDayAnswersTab">
        <source>Antworten</source>
        <translation>Answers</translation>
    </message>
    <message id="examDayPaperMissing">
        <source>Die Prüfungsunterlagen konnten nicht geladen werden.</source>
        <translation>The exam paper could not be loaded.</translation>
    </message>
    <message id="examDayHoerenTab">
        <source>Hören · Teil %1</source>
        <translation>Listen · Teil %1</translation>
    </message>
    <message id="examDayHoerenQuestions">
        <source>Fragen</source>
        <translation>Questions</translation>
    </message>
    <message id="examDayHoerenTrue">
        <source>Richtig (+)</source>
        <translation>True (+)</translation>
    </message>
    <message id="examDayHoerenFalse">
        <source>Falsch (–)</source>
        <translation>False (–)</translation>
    </message>
    <message id="examDayHoerenHint">
        <source>Die Aufnahme startet von selbst und wird nur einmal abgespielt, wie in der Prüfung.</source>
        <translation>The recording starts by itself and plays only once, as in the exam.</translation>
    </message>
    <message id="examDayHoerenNotYet">
        <source>Noch nicht abgespielt</source>
        <translation>Not played yet</translation>
    </message>
    <message id="examDayHoerenPlayed">
        <source>Abgespielt</source>
        <translation>Played</translation>
    </message>
    <message id="examDayHoerenStartsIn">
        <source>Teil %1 beginnt in %2 s</source>
        <translation>Teil %1 starts in %2 s</translation>
    </message>
    <message id="examDayHoerenRequesting">
        <source>Aufnahme wird geladen…</source>
        <translation>Loading the recording…</translation>
    </message>
    <message id="examDayHoerenPlaying">
        <source>Wiedergabe läuft — keine Pause, keine Wiederholung</source>
        <translation>Playing — no pause, no replay</translation>
    </message>
    <message id="examDayHoerenBlocked">
        <source>Ihr Browser hat die automatische Wiedergabe blockiert. Zum Hören antippen.</source>
        <translation>Your browser blocked automatic playback. Tap to listen.</translation>
    </message>
    <message id="examDayHoerenFailed">
        <source>Die Aufnahme konnte nicht geladen werden. Zum Wiederholen antippen.</source>
        <translation>The recording could not be loaded. Tap to try again.</translation>
    </message>
    <message id="examDaySchreibenHint">
        <source>Schreiben Sie Ihren Text hier…</source>
        <translation>Write your text here…</translation>
    </message>
    <message id="examDaySchreibenTask">
        <source>Aufgabenstellung</source>
        <translation>Instructions</translation>
    </message>
    <message id="examDaySchreibenText">
        <source>Ihr Text</source>
        <translation>Your letter</translation>
    </message>
    <message id="speakingPeerSessionEnded">
        <source>Die Sitzung wurde beendet.</source>
        <translation>The session has ended.</translation>
    </message>
    <message id="speakingPeerPartnerLeft">
        <source>Ihr Partner hat die Sitzung verlassen.</source>
        <translation>Your partner has left the session.</translation>
    </message>
    <message id="speakingPeerHostReconnected">
        <source>Der Gastgeber ist zurück. Die Sitzung geht weiter.</source>
        <translation>The host is back. The session continues.</translation>
    </message>
    <message id="speakingPeerServerShuttingDown">
        <source>Der Server wird heruntergefahren. Die Sitzung ist beendet.</source>
        <translation>The server is shutting down. The session has ended.</translation>
    </message>
    <message id="speakingPeerSessionExpired">
        <source>Diese Sitzung ist abgelaufen.</source>
        <translation>This session has expired.</translation>
    </message>
    <message id="speakingPeerAlreadyInRoom">
        <source>Sie sind bereits mit diesem Raum verbunden. Verbindung wird wiederhergestellt…</source>
        <translation>You are already connected to this room. Reconnecting…</translation>
    </message>
    <message id="speakingPeerCallJoinFailed">
        <source>Der Raum konnte nicht betreten werden. Bitte versuchen Sie es erneut.</source>
        <translation>Could not join the room. Please try again.</translation>
    </message>
    <message id="speakingPeerCallPartnerBack">
        <source>Ihr Partner ist zurück. Die Sitzung geht weiter.</source>
        <translation>Your partner is back. The session continues.</translation>
    </message>
    <message id="speakingPeerWaitingForPartnerReturn">
        <source>Warten auf die Rückkehr Ihres Partners…</source>
        <translation>Waiting for your partner to return…</translation>
    </message>
    <message id="speakingPeerWaitingForHostReturn">
        <source>Warten auf die Rückkehr des Gastgebers…</source>
        <translation>Waiting for the host to return…</translation>
    </message>
    <message id="speakingPeerEstablishingConnection">
        <source>Verbindung wird hergestellt…</source>
        <translation>Establishing connection…</translation>
    </message>
    <message id="speakingPeerDemoModeLabel">
        <source>Demo-Modus</source>
        <translation>Demo mode</translation>
    </message>
    <message id="speakingPeerMockParticipantName">
        <source>Partner (Demo)</source>
        <translation>Partner (demo)</translation>
    </message>
    <message id="speakingPeerAuthRequired">
        <source>Melden Sie sich an, um Live-Sprechen zu nutzen.</source>
        <translation>Sign in to use live Sprechen sessions.</translation>
    </message>
    <message id="speakingPeerHubEyebrow">
        <source>Modul · mündlich</source>
        <translation>Module · speaking</translation>
    </message>
    <message id="speakingPeerHubTitle">
        <source>Sprechen Live</source>
        <translation>Speaking live</translation>
    </message>
    <message id="speakingPeerHubSubtitle">
        <source>Üben Sie mündlich mit Sivra (KI) oder live mit einem Partner.</source>
        <translation>Practice speaking with Sivra (AI) or live with a partner.</translation>
    </message>
    <message id="speakingPeerHubFooter">
        <source>Keine Aufnahme wird gespeichert. Üben Sie mit einem Partner oder mit Sivra — gleicher Live-Themenfluss.</source>
        <translation>No recording is kept. Practice with a partner or with Sivra — same live topic flow.</translation>
    </message>
    <message id="speakingSivraTalkTitle">
        <source>Mit Sivra sprechen</source>
        <translation>Talk with Sivra</translation>
    </message>
    <message id="speakingSivraStart">
        <source>Mit Sivra starten</source>
        <translation>Start with Sivra</translation>
    </message>
    <message id="speakingSivraHowToStart">
        <source>Wie möchtest du starten?</source>
        <translation>How do you want to start?</translation>
    </message>
    <message id="speakingSivraPracticeWithPartner">
        <source>Mit einer echten Person üben</source>
        <translation>Practice with a real partner</translation>
    </message>
    <message id="speakingSivraLeave">
        <source>Beenden</source>
        <translation>Leave</translation>
    </message>
    <message id="speakingSivraRetry">
        <source>Wiederholen</source>
        <translation>Retry</translation>
    </message>
    <message id="speakingSivraSessionReady">
        <source>Sitzung bereit</source>
        <translation>Session ready</translation>
    </message>
    <message id="speakingSivraConnecting">
        <source>Verbindung…</source>
        <translation>Connecting…</translation>
    </message>
    <message id="speakingSivraEndSession">
        <source>Sitzung beenden</source>
        <translation>End session</translation>
    </message>
    <message id="speakingSivraRandomTheme">
        <source>Zufälliges Thema</source>
        <translation>Random theme</translation>
    </message>
    <message id="speakingSivraRandomThemeHint">
        <source>Sivra wählt ein Thema und startet sofort.</source>
        <translation>Sivra picks a topic for you and starts right away.</translation>
    </message>
    <message id="speakingSivraChooseTheme">
        <source>Thema wählen</source>
        <translation>Choose a theme</translation>
    </message>
    <message id="speakingSivraChooseThemeHint">
        <source>Durchstöbere den Katalog und wähle die Debatte.</source>
        <translation>Browse the catalogue and pick the debate you want.</translation>
    </message>
    <message id="speakingSivraPickHint">
        <source>Wähle eine Themenkarte, dann starten.</source>
        <translation>Pick a theme card, then start.</translation>
    </message>
    <message id="speakingSivraDrawingTopic">
        <source>Thema wird gezogen…</source>
        <translation>Drawing the topic…</translation>
    </message>
    <message id="speakingSivraSkip">
        <source>Überspringen</source>
        <translation>Skip</translation>
    </message>
    <message id="speakingPeerHubSivraDescription">
        <source>Eine KI-Prüferin rund um die Uhr. Sie fragt nach, korrigiert und bewertet.</source>
        <translation>An AI examiner available any time. She prompts, corrects and scores.</translation>
    </message>
    <message id="speakingPeerHubSivraBadge">
        <source>Verfügbar</source>
        <translation>Available</translation>
    </message>
    <message id="speakingPeerFindPartnerTitle">
        <source>Partner finden</source>
        <translation>Find a partner</translation>
    </message>
    <message id="speakingPeerSearchAgain">
        <source>Suche erneut starten</source>
        <translation>Search again</translation>
    </message>
    <message id="speakingPeerLobbyFull">
        <source>Die Warteschlange ist voll. Bitte versuchen Sie es gleich erneut.</source>
        <translation>Matchmaking is full. Please try again shortly.</translation>
    </message>
    <message id="speakingPeerLobbySearchExpired">
        <source>Kein Partner gefunden. Suche erneut starten.</source>
        <translation>No partner found. Start the search again.</translation>
    </message>
    <message id="speakingPeerLobbyConnectionFailed">
        <source>Verbindung zum Sprechraum fehlgeschlagen. Netzwerk prüfen und erneut versuchen.</source>
        <translation>Could not connect to the speaking room. Check your network and try again.</translation>
    </message>
    <message id="speakingPeerHubFindPartnerDescription">
        <source>Geben Sie den erhaltenen Code ein, oder warten Sie auf einen zufälligen Partner.</source>
        <translation>Enter the code you received, or wait for a random partner.</translation>
    </message>
    <message id="speakingPeerHubFindPartnerBadge">
        <source>Zufällig</source>
        <translation>Random</translation>
    </message>
    <message id="speakingPeerHubCreateRoomTitle">
        <source>Raum erstellen</source>
        <translation>Create a room</translation>
    </message>
    <message id="speakingPeerHubCreateRoomDescription">
        <source>Sie erhalten einen Code zum Teilen. Der Partner tritt bei und die Prüfung startet.</source>
        <translation>You get a code to share. Your partner joins and the exam starts.</translation>
    </message>
    <message id="speakingPeerHubCreateRoomBadge">
        <source>Sie laden ein</source>
        <translation>You invite</translation>
    </message>
    <message id="speakingPeerJoinTitle">
        <source>Raum beitreten</source>
        <translation>Join a room</translation>
    </message>
    <message id="speakingPeerHubJoinRoomDescription">
        <source>Geben Sie den Code ein, den Sie erhalten haben, um dem Raum Ihres Partners beizutreten.</source>
        <translation>Enter the code you were given to join your partner's room.</translation>
    </message>
    <message id="speakingPeerHubJoinRoomBadge">
        <source>Per Code</source>
        <translation>By code</translation>
    </message>
    <message id="speakingPeerDisplayNameTitle">
        <source>Ihr Anzeigename</source>
        <translation>Your display name</translation>
    </message>
    <message id="speakingPeerDisplayNameMessage">
        <source>Geben Sie den Namen ein, den Ihr Partner während der Sitzung sieht.</source>
        <translation>Enter the name your partner will see during the session.</translation>
    </message>
    <message id="speakingPeerDisplayNameLabel">
        <source>Anzeigename</source>
        <translation>Display name</translation>
    </message>
    <message id="speakingPeerDisplayNameHint">
        <source>z. B. Tilda Morsbach</source>
        <translation>e.g. Tilda Morsbach</translation>
    </message>
    <message id="speakingPeerContinue">
        <source>Weiter</source>
        <translation>Continue</translation>
    </message>
    <message id="speakingPeerCallSwitchCamera">
        <source>Kamera wechseln</source>
        <translation>Switch camera</translation>
    </message>
    <message id="speakingPeerCallReportPartner">
        <source>Partner melden</source>
        <translation>Report partner</translation>
    </message>
    <message id="speakingPeerCallChangeTopic">
        <source>Thema wechseln</source>
        <translation>Change topic</translation>
    </message>
    <message id="speakingPeerCallExpiryWarning">
        <source>Diese Sitzung läuft in weniger als 5 Minuten ab.</source>
        <translation>This session expires in less than 5 minutes.</translation>
    </message>
    <message id="speakingPeerCallHostDisconnected">
        <source>Der Gastgeber ist getrennt. Warten auf Wiederverbindung…</source>
        <translation>The host disconnected. Waiting for them to reconnect…</translation>
    </message>
    <message id="speakingPeerCallPartnerClosedTab">
        <source>Ihr Partner hat den Tab geschlossen. Warten auf die Rückkehr…</source>
        <translation>Your partner closed their tab. Waiting for them to return…</translation>
    </message>
    <message id="speakingPeerCallMicrophoneUnavailable">
        <source>Kein Mikrofon verfügbar. Ihr Partner kann Sie nicht hören.</source>
        <translation>No microphone available. Your partner cannot hear you.</translation>
    </message>
    <message id="speakingPeerCallCameraUnavailable">
        <source>Keine Kamera verfügbar. Ihr Partner kann Sie nicht sehen.</source>
        <translation>No camera available. Your partner cannot see you.</translation>
    </message>
    <message id="speakingPeerCallMediaFailed">
        <source>Ton und Bild der Verbindung sind fehlgeschlagen. Verlassen Sie die Sitzung und versuchen Sie es erneut.</source>
        <translation>The call's sound and video failed. Leave the session and try again.</translation>
    </message>
    <message id="speakingPeerCallLiveTopic">
        <source>Live-Thema</source>
        <translation>Live topic</translation>
    </message>
    <message id="speakingPeerCallYouLabel">
        <source>Sie</source>
        <translation>you</translation>
    </message>
    <message id="speakingPeerCallTurnVideoOff">
        <source>Video ausschalten</source>
        <translation>Turn video off</translation>
    </message>
    <message id="speakingPeerCallTurnVideoOn">
        <source>Video einschalten</source>
        <translation>Turn video on</translation>
    </message>
    <message id="speakingPeerCallMuteMicrophone">
        <source>Mikrofon stummschalten</source>
        <translation>Mute microphone</translation>
    </message>
    <message id="speakingPeerCallUnmuteMicrophone">
        <source>Mikrofon aktivieren</source>
        <translation>Unmute microphone</translation>
    </message>
    <message id="speakingPeerCallUseEarpiece">
        <source>Ohrhörer verwenden</source>
        <translation>Use earpiece</translation>
    </message>
    <message id="speakingPeerCallUseSpeaker">
        <source>Lautsprecher aktivieren</source>
        <translation>Use speaker</translation>
    </message>
    <message id="speakingPeerCallLeaveSession">
        <source>Sitzung verlassen</source>
        <translation>Leave session</translation>
    </message>
    <message id="speakingPeerCallDrawingTopic">
        <source>Thema wird gezogen…</source>
        <translation>Drawing the topic…</translation>
    </message>
    <message id="speakingPeerCallSkipReveal">
        <source>Überspringen</source>
        <translation>Skip</translation>
    </message>
    <message id="speakingPeerCallPartnerReported">
        <source>Partner gemeldet. Danke.</source>
        <translation>Partner reported. Thank you.</translation>
    </message>
    <message id="productTourStepProgress">
        <source>Schritt %1 von %2</source>
        <translation>Step %1 of %2</translation>
    </message>
    <message id="productTourSkip">
        <source>Überspringen</source>
        <translation>Skip</translation>
    </message>
    <message id="productTourNext">
        <source>Weiter</source>
        <translation>Next</translation>
    </message>
    <message id="productTourGotIt">
        <source>Verstanden</source>
        <translation>Got it</translation>
    </message>
    <message id="productTourHomeObjectiveTitle">
        <source>Dein Tagesziel</source>
        <translation>Your daily goal</translation>
    </message>
    <message id="productTourHomeObjectiveDescription">
        <source>Verfolge hier täglich deinen Fortschritt. Je mehr du übst, desto näher kommst du dem Bestehen deiner Prüfung.</source>
        <translation>Track your progress here every day. The more you practice, the closer you get to passing your exam.</translation>
    </message>
    <message id="productTourHomeModulesTitle">
        <source>Deine Prüfungsmodule</source>
        <translation>Your exam modules</translation>
    </message>
    <message id="productTourHomeModulesDescription">
        <source>Jede Karte ist ein Teil der Prüfung: Hören, Lesen, Schreiben und Grammatik im Kontext. Tippe auf ein Modul, um es zu üben. Schauen wir uns an, wie sie funktionieren.</source>
        <translation>Each card is one part of the exam: Listening, Reading, Writing and Grammar in context. Tap a module to train it. Let&apos;s see how they work.</translation>
    </message>
    <message id="productTourHorenIntroTitle">
        <source>Das Modul Hören</source>
        <translation>The Listening module</translation>
    </message>
    <message id="productTourHorenIntroDescription">
        <source>Beim Hören trainierst du gesprochenes Deutsch: Dialoge, Durchsagen und Nachrichten. Das ist der Hörteil der Prüfung.</source>
        <translation>Listening trains you to understand spoken German: dialogues, announcements, and messages. This is the listening part of the exam.</translation>
    </message>
    <message id="productTourHorenTypeTitle">
        <source>Wähle einen Übungstyp</source>
        <translation>Choose an exercise type</translation>
    </message>
    <message id="productTourHorenTypeDescription">
        <source>Jeder Typ entspricht einem Teil der Hörprüfung. Wähle einen, um zu sehen, wie eine Sitzung vorbereitet wird.</source>
        <translation>Each type matches one part of the listening exam. Pick one to see how a session is set up.</translation>
    </message>
    <message id="productTourHorenConfigTitle">
        <source>Bereite deine Sitzung vor</source>
        <translation>Set up your session</translation>
    </message>
    <message id="productTourHorenConfigDescription">
        <source>Wähle Übungs- oder Zeitmodus und sieh dir deinen Verlauf an. Starte dann die Übung.</source>
        <translation>Choose training or timed mode and review your history. Then start the exercise.</translation>
    </message>
    <message id="productTourHorenExerciseTitle">
        <source>Hören und prüfen</source>
        <translation>Listen and validate</translation>
    </message>
    <message id="productTourHorenExerciseDescription">
        <source>Höre die Audiodatei, beantworte die Fragen und prüfe deine Antworten mit dieser Schaltfläche. Während dieser Tour wird nichts gespeichert.</source>
        <translation>Listen to the audio, answer the questions, then use this button to check your answers. During this tour nothing is saved.</translation>
    </message>
    <message id="productTourLesenIntroTitle">
        <source>Das Modul Lesen</source>
        <translation>The Reading module</translation>
    </message>
    <message id="productTourLesenIntroDescription">
        <source>Lesen trainiert das Verstehen von geschriebenem Deutsch: E-Mails, Artikel und Anzeigen. Hier übst du den Leseteil der Prüfung.</source>
        <translation>Reading trains you to understand written German: emails, articles and notices. This is where you practise the reading part of the exam.</translation>
    </message>
    <message id="productTourLesenTypeTitle">
        <source>Wähle eine Übungsart</source>
        <translation>Choose an exercise type</translation>
    </message>
    <message id="productTourLesenTypeDescription">
        <source>Jede Art entspricht einem Teil der Leseprüfung. Wähle eine aus, um zu sehen, wie eine Sitzung eingerichtet wird.</source>
        <translation>Each type matches one part of the reading exam. Pick one to see how a session is set up.</translation>
    </message>
    <message id="productTourLesenConfigTitle">
        <source>Richte deine Sitzung ein</source>
        <translation>Set up your session</translation>
    </message>
    <message id="productTourLesenConfigDescription">
        <source>Wähle Übungs- oder Zeitmodus und sieh dir deinen Verlauf an. Starte dann die Übung.</source>
        <translation>Choose training or timed mode and review your history. Then start the exercise.</translation>
    </message>
    <message id="productTourLesenExerciseTitle">
        <source>Antworten und prüfen</source>
        <translation>Answer and validate</translation>
    </message>
    <message id="productTourLesenExerciseDescription">
        <source>Lies die Texte, beantworte die Fragen und prüfe deine Antworten mit dieser Schaltfläche. Während dieser Tour wird nichts gespeichert.</source>
        <translation>Read the texts, answer the questions, then use this button to check your answers. During this tour nothing is saved.</translation>
    </message>
    <message id="productTourSchreibenIntroTitle">
        <source>Das Modul Schreiben</source>
        <translation>The Writing module</translation>
    </message>
    <message id="productTourSchreibenIntroDescription">
        <source>Beim Schreiben trainierst du deutsche Texte: E-Mails, Beiträge oder kurze Texte. Das ist der Schreibteil der Prüfung.</source>
        <translation>Writing trains you to produce German texts: emails, contributions or short texts. This is the writing part of the exam.</translation>
    </message>
    <message id="productTourSchreibenTypeTitle">
        <source>Wähle einen Übungstyp</source>
        <translation>Choose an exercise type</translation>
    </message>
    <message id="productTourSchreibenTypeDescription">
        <source>Jeder Typ entspricht einem Teil der Schreibprüfung. Wähle einen, um zu sehen, wie eine Sitzung vorbereitet wird.</source>
        <translation>Each type matches one part of the writing exam. Pick one to see how a session is set up.</translation>
    </message>
    <message id="productTourSchreibenConfigTitle">
        <source>Bereite deine Sitzung vor</source>
        <translation>Set up your session</translation>
    </message>
    <message id="productTourSchreibenConfigDescription">
        <source>Wähle Übungs- oder Zeitmodus und sieh dir deinen Verlauf an. Starte dann die Übung.</source>
        <translation>Choose training or timed mode and review your history. Then start the exercise.</translation>
    </message>
    <message id="productTourSchreibenExerciseTitle">
        <source>Schreiben und prüfen</source>
        <translation>Write and validate</translation>
    </message>
    <message id="productTourSchreibenExerciseDescription">
        <source>Lies die Aufgabe, gib deinen Text ein und prüfe ihn mit dieser Schaltfläche. Während dieser Tour wird nichts gespeichert (im Demo-Modus kann außerhalb der Tour ein Kontingent gelten).</source>
        <translation>Read the prompt, type your text, then use this button to get feedback. During this tour nothing is saved (in demo mode, a quota may apply outside the tour).</translation>
    </message>
    <message id="productTourSprachbausteineIntroTitle">
        <source>Modul Grammatik im Kontext</source>
        <translation>Grammar in context module</translation>
    </message>
    <message id="productTourSprachbausteineIntroDescription">
        <source>Grammatik im Kontext trainiert die richtige Wortwahl im Lückentext. Das ist der angewandte Grammatikteil der Prüfung.</source>
        <translation>Grammar in context trains you to pick the right word in a gap-fill text (Lückentext). This is the applied grammar part of the exam.</translation>
    </message>
    <message id="productTourSprachbausteineTypeTitle">
        <source>Übungstyp wählen</source>
        <translation>Choose an exercise type</translation>
    </message>
    <message id="productTourSprachbausteineTypeDescription">
        <source>Jeder Typ entspricht einem Prüfungsteil. Wähle einen, um zu sehen, wie eine Sitzung vorbereitet wird.</source>
        <translation>Each type matches one part of the exam. Pick one to see how a session is set up.</translation>
    </message>
    <message id="productTourSprachbausteineConfigTitle">
        <source>Sitzung vorbereiten</source>
        <translation>Prepare your session</translation>
    </message>
    <message id="productTourSprachbausteineConfigDescription">
        <source>Wähle Trainings- oder Zeitmodus und sieh dir deinen Verlauf an. Dann starte die Übung.</source>
        <translation>Choose training or timed mode and review your history. Then start the exercise.</translation>
    </message>
    <message id="productTourSprachbausteineExerciseTitle">
        <source>Antworten und prüfen</source>
        <translation>Answer and validate</translation>
    </message>
    <message id="productTourSprachbausteineExerciseDescription">
        <source>Fülle die Lücken aus und prüfe deine Antworten mit dieser Schaltfläche. Während dieser Tour wird nichts gespeichert.</source>
        <translation>Fill in the gaps, then use this button to check your answers. During this tour nothing is saved.</translation>
    </message>
    <message id="productTourScoreTitle">
        <source>Dein Ergebnis</source>
        <translation>Your result</translation>
    </message>
    <message id="productTourScoreDescription">
        <source>Nach dem Prüfen erscheinen hier deine Note und die Korrektur. So verfolgst du deinen Fortschritt, Übung für Übung.</source>
        <translation>After you validate, your score and corrections appear here. This is how you track your progress, exercise after exercise.</translation>
    </message>
    <message id="productTourResultPreview">
        <source>Ergebnisvorschau</source>
        <translation>Result preview</translation>
    </message>
    <message id="productTourScoreSprachbausteineLabel">
        <source>Sprachbausteine</source>
        <translation>Grammar in context</translation>
    </message>
    <message id="speakingPeerRetry">
        <source>Wiederholen</source>
        <translation>Retry</translation>
    </message>
    <message id="speakingPeerExpiryWarning">
        <source>Diese Sitzung läuft in weniger als 5 Minuten ab.</source>
        <translation>This session expires in less than 5 minutes.</translation>
    </message>
    <message id="speakingPeerHostBackLabel">
        <source>Sprechen</source>
        <translation>Speak</translation>
    </message>
    <message id="speakingPeerHostRoomOpenTitle">
        <source>Ihr Raum ist geöffnet</source>
        <translation>Your room is open</translation>
    </message>
    <message id="speakingPeerHostShareCodeHint">
        <source>Teilen Sie diesen Code. Sobald Ihr Partner eintritt, startet die Prüfung für Sie beide.</source>
        <translation>Share this code. As soon as your partner joins, the exam starts for both of you.</translation>
    </message>
    <message id="speakingPeerRoomIdLabel">
        <source>Raum-ID</source>
        <translation>Room ID</translation>
    </message>
    <message id="speakingPeerCopyInviteLink">
        <source>Einladungslink kopieren</source>
        <translation>Copy invite link</translation>
    </message>
    <message id="speakingPeerCopyCode">
        <source>Code kopieren</source>
        <translation>Copy code</translation>
    </message>
    <message id="speakingPeerRoomCodeCopied">
        <source>Raumcode kopiert</source>
        <translation>Room code copied</translation>
    </message>
    <message id="speakingPeerWaitingForPartner">
        <source>Warten auf Ihren Partner…</source>
        <translation>Waiting for your partner…</translation>
    </message>
    <message id="speakingPeerTalkWithSivraWhileWaiting">
        <source>Mit Sivra sprechen während Sie warten</source>
        <translation>Talk with Sivra while waiting</translation>
    </message>
    <message id="speakingPeerCloseRoom">
        <source>Raum schließen</source>
        <translation>Close room</translation>
    </message>
    <message id="speakingPeerPartnerDemoLabel">
        <source>Partner (Demo)</source>
        <translation>Partner (demo)</translation>
    </message>
    <message id="speakingPeerPartnerJoinedSession">
        <source>%1 ist der Sitzung beigetreten.</source>
        <translation>%1 joined the session.</translation>
    </message>
    <message id="speakingPeerWaitingSivraPromptTitle">
        <source>Noch kein Partner?</source>
        <translation>No partner yet?</translation>
    </message>
    <message id="speakingPeerWaitingSivraPromptBody">
        <source>Sie können weiter auf Ihren Partner warten oder mit Sivra üben, ohne diesen Raum zu verlassen.</source>
        <translation>You can keep waiting for your partner, or practice with Sivra without leaving this room.</translation>
    </message>
    <message id="speakingPeerKeepWaiting">
        <source>Weiter warten</source>
        <translation>Keep waiting</translation>
    </message>
    <message id="speakingPeerPracticeWithSivra">
        <source>Mit Sivra üben</source>
        <translation>Practice with Sivra</translation>
    </message>
    <message id="speakingPeerInviteLinkCopied">
        <source>Einladungslink kopiert</source>
        <translation>Invite link copied</translation>
    </message>
    <message id="speakingPeerJoinIntro">
        <source>Haben Sie einen Code erhalten? Geben Sie ihn hier ein, um dem Raum beizutreten.</source>
        <translation>Got a code from someone? Enter it here to join their room.</translation>
    </message>
    <message id="speakingPeerRoomIdHint">
        <source>Raum-ID aus dem Einladungslink einfügen</source>
        <translation>Paste the room ID from the invite link</translation>
    </message>
    <message id="speakingPeerJoinSession">
        <source>Sitzung beitreten</source>
        <translation>Join session</translation>
    </message>
    <message id="speakingPeerLookingForPartner">
        <source>Partner wird gesucht…</source>
        <translation>Looking for a partner…</translation>
    </message>
    <message id="speakingPeerCancelSearch">
        <source>Suche abbrechen</source>
        <translation>Cancel search</translation>
    </message>
    <message id="speakingPeerCodeRequired">
        <source>Sitzungscode ist erforderlich.</source>
        <translation>Session code is required.</translation>
    </message>
    <message id="speakingPeerHostNotPresent">
        <source>Der Gastgeber ist noch nicht im Raum.</source>
        <translation>The host is not in the room yet.</translation>
    </message>
    <message id="speakingPeerLeaveHostedRoomTitle">
        <source>Ihren Raum verlassen?</source>
        <translation>Leave your room?</translation>
    </message>
    <message id="speakingPeerLeaveHostedRoomMessage">
        <source>Sie sind Gastgeber eines offenen Raums. Wenn Sie diesem Raum beitreten, wird Ihr Raum geschlossen.</source>
        <translation>You are hosting an open room. If you join this room, yours will be closed.</translation>
    </message>
    <message id="speakingPeerLeaveHostedRoomAction">
        <source>Diesem Raum beitreten</source>
        <translation>Join this room</translation>
    </message>
    <message id="speakingPeerStayInHostedRoom">
        <source>In meinem Raum bleiben</source>
        <translation>Stay in my room</translation>
    </message>
    <message id="errorGeneric">
        <source>Etwas ist schiefgelaufen. Bitte versuchen Sie es erneut.</source>
        <translation>Something went wrong. Please try again.</translation>
    </message>
</context>
</TS>
