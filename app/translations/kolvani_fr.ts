<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Kolvani</name>
    <message id="hoerenPart">
        <source>Teil %1</source>
        <translation>Partie %1</translation>
    </message>
    <message id="lesenPart">
        <source>Teil %1</source>
        <translation>Partie %1</translation>
    </message>
    <message id="schreibenPart">
        <source>Teil %1</source>
        <translation>Partie %1</translation>
    </message>
    <message id="sprechenPart">
        <source>Teil %1</source>
        <translation>Partie %1</translation>
    </message>
    <message id="sprachbausteinePart">
        <source>Teil %1</source>
        <translation>Partie %1</translation>
    </message>
    <message id="message">
        <source>Nachricht</source>
        <translation>Message</translation>
    </message>
    <message id="networkErrorGeneric">
        <source>Etwas ist schiefgelaufen. Bitte versuchen Sie es erneut.</source>
        <translation>Une erreur est survenue. Réessayez.</translation>
    </message>
    <message id="networkErrorRateLimit">
        <source>Du hast es zu oft versucht. Warte kurz und versuche es erneut.</source>
        <translation>Tu as fait trop d’essais. Attends un moment, puis réessaie.</translation>
    </message>
    <message id="networkErrorServerUnavailable">
        <source>Server nicht erreichbar. Versuchen Sie es später erneut.</source>
        <translation>Serveur indisponible. Réessayez plus tard.</translation>
    </message>
    <message id="networkErrorNoInternet">
        <source>Keine Verbindung. Prüfen Sie das Netzwerk und versuchen Sie es erneut.</source>
        <translation>Pas de connexion. Vérifiez le réseau et réessayez.</translation>
    </message>
    <message id="networkErrorTimeout">
        <source>Zeitüberschreitung. Prüfen Sie Ihre Verbindung.</source>
        <translation>Délai dépassé. Vérifiez votre connexion.</translation>
    </message>
    <message id="networkErrorServer">
        <source>Serverfehler. Versuchen Sie es später erneut.</source>
        <translation>Erreur du serveur. Réessayez plus tard.</translation>
    </message>
    <message id="networkErrorNotFound">
        <source>Ressource nicht gefunden.</source>
        <translation>Ressource introuvable.</translation>
    </message>
    <message id="credentialStoreTimeout">
        <source>Der Passwortspeicher des Systems antwortet nicht. Bitte versuchen Sie es erneut.</source>
        <translation>Le trousseau de mots de passe du système ne répond pas. Veuillez réessayer.</translation>
    </message>
    <message id="guestWritingQuotaExceeded">
        <source>Sie haben das Demo-Limit von 3 Schreiben-Einreichungen pro Stunde erreicht. Versuchen Sie es später erneut oder erstellen Sie ein Konto.</source>
        <translation>Vous avez atteint la limite démo de 3 soumissions Schreiben par heure. Réessayez plus tard ou créez un compte.</translation>
    </message>
    <message id="writingDailyLimit">
        <source>Sie haben Ihre 2 Schreiben-Korrekturen für heute verbraucht. Versuchen Sie es morgen erneut.</source>
        <translation>Vous avez utilisé vos 2 corrections Schreiben du jour. Réessayez demain.</translation>
    </message>
    <message id="writingContentRequired">
        <source>Schreiben Sie Ihren Text, bevor Sie absenden.</source>
        <translation>Écrivez votre texte avant de valider.</translation>
    </message>
    <message id="authInvalidCredentials">
        <source>Ungültiger Identifikator oder Passwort.</source>
        <translation>Identifiant ou mot de passe invalide.</translation>
    </message>
    <message id="authEmailNotVerified">
        <source>Bitte bestätigen Sie Ihre E-Mail-Adresse. Bei Bedarf haben wir einen neuen Bestätigungslink gesendet.</source>
        <translation>Veuillez vérifier votre adresse e-mail pour continuer. Si besoin, un nouveau lien de vérification vous a été envoyé.</translation>
    </message>
    <message id="authSessionExpired">
        <source>Ihre Sitzung ist abgelaufen. Bitte melden Sie sich erneut an.</source>
        <translation>Votre session a expiré. Veuillez vous reconnecter.</translation>
    </message>
    <message id="authSessionRevoked">
        <source>Sie haben sich auf einem anderen Gerät angemeldet. Bitte melden Sie sich hier erneut an.</source>
        <translation>Vous vous êtes connecté sur un autre appareil. Veuillez vous reconnecter ici.</translation>
    </message>
    <message id="authUnauthorized">
        <source>Nicht autorisiert. Bitte melden Sie sich erneut an.</source>
        <translation>Non autorisé. Veuillez vous connecter à nouveau.</translation>
    </message>
    <message id="examDayNoPlaysLeft">
        <source>Diese Aufnahme wurde bereits abgespielt.</source>
        <translation>Cet enregistrement a déjà été écouté.</translation>
    </message>
    <message id="listeningRemarkNothingToGrade">
        <source>Für diesen Teil gibt es nichts zu bewerten.</source>
        <translation>Rien à évaluer pour cette partie.</translation>
    </message>
    <message id="listeningRemarkNoCorrectAnswer">
        <source>Noch keine richtige Antwort. Hören Sie die Aufnahme erneut.</source>
        <translation>Aucune bonne réponse pour l'instant. Réécoutez l'enregistrement.</translation>
    </message>
    <message id="listeningRemarkLow">
        <source>Noch schwach: achten Sie auf jedes Detail in den Aussagen.</source>
        <translation>Résultat faible : prêtez attention à chaque affirmation.</translation>
    </message>
    <message id="listeningRemarkProgress">
        <source>Guter Fortschritt: konzentrieren Sie sich auf Schlüsselwörter.</source>
        <translation>Bon progrès : concentrez-vous sur les mots clés.</translation>
    </message>
    <message id="listeningRemarkSolid">
        <source>Solide Leistung: üben Sie weiter mit verschiedenen Texten.</source>
        <translation>Bonne performance : continuez avec d'autres textes.</translation>
    </message>
    <message id="listeningRemarkVeryGood">
        <source>Sehr gute Leistung: Sie erfassen die Aussagen gut.</source>
        <translation>Très bon résultat : vous comprenez bien les énoncés.</translation>
    </message>
    <message id="listeningRemarkFullMarks">
        <source>Volle Punktzahl: alle Antworten sind richtig.</source>
        <translation>Score parfait : toutes les réponses sont correctes.</translation>
    </message>
    <message id="listeningAudioTokenExpired">
        <source>Der Audio-Link ist abgelaufen. Bitte erneut abspielen.</source>
        <translation>Le lien audio a expiré. Relancez la lecture.</translation>
    </message>
    <message id="authAccountInactive">
        <source>Konto ist inaktiv. Bitte kontaktieren Sie Ihren Schuladministrator.</source>
        <translation>Compte inactif. Veuillez contacter votre administrateur scolaire.</translation>
    </message>
    <message id="authIdentifierNotFound">
        <source>Identifikator nicht gefunden. Bitte überprüfen Sie Ihre E-Mail.</source>
        <translation>Identifiant non trouvé. Vérifiez votre email.</translation>
    </message>
    <message id="authUserNotFound">
        <source>Benutzer nicht gefunden. Bitte überprüfen Sie Ihr Reset-Token.</source>
        <translation>Utilisateur non trouvé. Vérifiez votre token de réinitialisation.</translation>
    </message>
    <message id="authLoginFailed">
        <source>Anmeldung fehlgeschlagen</source>
        <translation>Échec de la connexion</translation>
    </message>
    <message id="authValidationError">
        <source>Datenvalidierungsfehler</source>
        <translation>Erreur de validation des données</translation>
    </message>
    <message id="validationPasswordMinEight">
        <source>Passwort muss mindestens 8 Zeichen haben</source>
        <translation>Le mot de passe doit contenir au moins 8 caractères</translation>
    </message>
    <message id="validationPasswordTooLong">
        <source>Das Passwort ist zu lang (höchstens 72 Byte).</source>
        <translation>Le mot de passe est trop long (72 octets maximum).</translation>
    </message>
    <message id="validationPasswordNeedsUppercase">
        <source>Das Passwort muss mindestens einen Großbuchstaben enthalten.</source>
        <translation>Le mot de passe doit contenir au moins une majuscule.</translation>
    </message>
    <message id="validationPasswordNeedsDigit">
        <source>Das Passwort muss mindestens eine Ziffer enthalten.</source>
        <translation>Le mot de passe doit contenir au moins un chiffre.</translation>
    </message>
    <message id="validationPasswordNeedsSpecial">
        <source>Das Passwort muss mindestens ein Sonderzeichen enthalten (z. B. ! ? @ #).</source>
        <translation>Le mot de passe doit contenir au moins un caractère spécial (ex. ! ? @ #).</translation>
    </message>
    <message id="authResetAlreadyRequested">
        <source>Passwort-Reset ist bereits in Bearbeitung. Bitte warten Sie, bevor Sie eine neue Anfrage stellen.</source>
        <translation>Une demande de réinitialisation est déjà en cours. Veuillez patienter avant de faire une nouvelle demande.</translation>
    </message>
    <message id="authPasswordUpdateFailed">
        <source>Passwort-Update fehlgeschlagen.</source>
        <translation>Échec de la mise à jour du mot de passe.</translation>
    </message>
    <message id="authResetTokenExpired">
        <source>Das Reset-Token ist abgelaufen. Bitte fordern Sie eine neue Passwort-Reset an.</source>
        <translation>Le token de réinitialisation a expiré. Veuillez demander une nouvelle réinitialisation de mot de passe.</translation>
    </message>
    <message id="authNoResetProcess">
        <source>Kein Passwort-Reset in Bearbeitung.</source>
        <translation>Aucun processus de réinitialisation en cours.</translation>
    </message>
    <message id="authSamePassword">
        <source>Das neue Passwort muss sich vom alten Passwort unterscheiden.</source>
        <translation>Le nouveau mot de passe doit être différent de l'ancien mot de passe.</translation>
    </message>
    <message id="authVerificationLinkExpired">
        <source>Der Bestätigungslink ist abgelaufen.</source>
        <translation>Le lien de vérification a expiré.</translation>
    </message>
    <message id="authEmailAlreadyVerified">
        <source>Diese E-Mail ist bereits bestätigt. Bitte melden Sie sich an.</source>
        <translation>Cette adresse est déjà vérifiée. Connectez-vous.</translation>
    </message>
    <message id="authInvalidResetToken">
        <source>Ungültiges Token.</source>
        <translation>Token de réinitialisation invalide.</translation>
    </message>
    <message id="authTokenRequired">
        <source>Reset-Token ist erforderlich.</source>
        <translation>Le token de réinitialisation est requis.</translation>
    </message>
    <message id="authInvalidToken">
        <source>Ungültiges oder abgelaufenes Token.</source>
        <translation>Token invalide ou expiré.</translation>
    </message>
    <message id="authTimeoutError">
        <source>Anfrage-Timeout. Bitte versuchen Sie es erneut.</source>
        <translation>Délai d'attente dépassé. Veuillez réessayer.</translation>
    </message>
    <message id="authServerUnavailableError">
        <source>Server nicht verfügbar. Bitte versuchen Sie es später erneut.</source>
        <translation>Serveur indisponible. Veuillez réessayer plus tard.</translation>
    </message>
    <message id="authServerError">
        <source>Serverfehler. Bitte versuchen Sie es später erneut.</source>
        <translation>Erreur du serveur. Veuillez réessayer plus tard.</translation>
    </message>
    <message id="settingsProfileSaveFailed">
        <source>Profil konnte nicht aktualisiert werden. Bitte erneut versuchen.</source>
        <translation>Impossible de mettre à jour le profil. Réessayez.</translation>
    </message>
    <message id="settingsPasswordChangeFailed">
        <source>Passwort konnte nicht geändert werden. Bitte erneut versuchen.</source>
        <translation>Impossible de modifier le mot de passe. Réessayez.</translation>
    </message>
    <message id="settingsInvalidCurrentPassword">
        <source>Aktuelles Passwort ist falsch</source>
        <translation>Mot de passe actuel incorrect</translation>
    </message>
    <message id="routerPageNotFound">
        <source>Seite nicht gefunden</source>
        <translation>Page introuvable</translation>
    </message>
    <message id="routerGoBack">
        <source>Zurück</source>
        <translation>Retour</translation>
    </message>
    <message id="routerGoHome">
        <source>Zur Startseite</source>
        <translation>Aller à l'accueil</translation>
    </message>
    <message id="routePlaceholderTitle">
        <source>Diese Seite entsteht gerade</source>
        <translation>Cette page est en préparation</translation>
    </message>
    <message id="routePlaceholderBody">
        <source>Sie kommt mit einer der nächsten Versionen.</source>
        <translation>Elle arrive avec une des prochaines versions.</translation>
    </message>
    <message id="validationRequired">
        <source>Dieses Feld ist erforderlich</source>
        <translation>Ce champ est obligatoire</translation>
    </message>
    <message id="validationEmailInvalid">
        <source>Bitte geben Sie eine gültige E-Mail ein</source>
        <translation>Veuillez entrer un email valide</translation>
    </message>
    <message id="validationPhoneInvalid">
        <source>Ungültige Telefonnummer.</source>
        <translation>Numéro de téléphone invalide.</translation>
    </message>
    <message id="validationPasswordRequired">
        <source>Passwort ist erforderlich.</source>
        <translation>Le mot de passe est requis.</translation>
    </message>
    <message id="validationPasswordsDoNotMatch">
        <source>Passwörter stimmen nicht überein.</source>
        <translation>Les mots de passe ne correspondent pas.</translation>
    </message>
    <message id="validationPasswordTooShort">
        <source>Passwort muss mindestens 8 Zeichen haben</source>
        <translation>Le mot de passe doit contenir au moins 8 caractères</translation>
    </message>
    <message id="validationPasswordUppercase">
        <source>Das Passwort muss mindestens einen Großbuchstaben enthalten.</source>
        <translation>Le mot de passe doit contenir au moins une majuscule.</translation>
    </message>
    <message id="validationPasswordDigit">
        <source>Das Passwort muss mindestens eine Ziffer enthalten.</source>
        <translation>Le mot de passe doit contenir au moins un chiffre.</translation>
    </message>
    <message id="validationPasswordSpecial">
        <source>Das Passwort muss mindestens ein Sonderzeichen enthalten (z. B. ! ? @ #).</source>
        <translation>Le mot de passe doit contenir au moins un caractère spécial (ex. ! ? @ #).</translation>
    </message>
    <message id="emptyStateNoData">
        <source>Wir bereiten Ihre Übungen vor. Kommen Sie gleich wieder oder ziehen Sie zum Aktualisieren.</source>
        <translation>On prépare vos exercices. Revenez dans un moment ou tirez pour réessayer.</translation>
    </message>
    <message id="emptyStateNoConnection">
        <source>Keine Verbindung. Prüfen Sie das Netzwerk und versuchen Sie es erneut.</source>
        <translation>Pas de connexion. Vérifiez le réseau et réessayez.</translation>
    </message>
    <message id="emptyStateLoadFailed">
        <source>Etwas ist schiefgelaufen. Bitte versuchen Sie es erneut.</source>
        <translation>Une erreur est survenue. Réessayez.</translation>
    </message>
    <message id="emptyStateRetry">
        <source>Wiederholen</source>
        <translation>Réessayer</translation>
    </message>
    <message id="connectivityOffline">
        <source>Du bist offline – deine Antworten bleiben gespeichert und werden gesendet, sobald die Verbindung zurück ist.</source>
        <translation>Tu es hors ligne — tes réponses sont conservées et envoyées au retour de la connexion.</translation>
    </message>
    <message id="connectivityBackOnline">
        <source>Wieder online – dein Fortschritt wird synchronisiert …</source>
        <translation>Connexion rétablie — synchronisation en cours…</translation>
    </message>
    <message id="moduleConfigAttemptPending">
        <source>Wartet auf Versand</source>
        <translation>En attente d'envoi</translation>
    </message>
    <message id="moduleConfigUnknownDate">
        <source>Unbekanntes Datum</source>
        <translation>Date inconnue</translation>
    </message>
    <message id="listeningHubSubtitle">
        <source>Wählen Sie einen Teil zum Hörtraining. Audio, Fragen, dann Ihre Punktzahl.</source>
        <translation>Choisissez un Teil pour vous entraîner à l'écoute. Audio, questions, puis votre score.</translation>
    </message>
    <message id="listeningHubBadge">
        <source>Modul · Hörverständnis</source>
        <translation>Module · compréhension orale</translation>
    </message>
    <message id="listeningHubProgressLabel">
        <source>Fortschritt</source>
        <translation>Progression</translation>
    </message>
    <message id="listeningHubStateTitle">
        <source>Übungstyp</source>
        <translation>Type d'exercice</translation>
    </message>
    <message id="listeningConfigNotFound">
        <source>In Entwicklung</source>
        <translation>En cours de développement</translation>
    </message>
    <message id="listeningConfigErrorTitle">
        <source>Netzwerkfehler</source>
        <translation>Erreur de réseau</translation>
    </message>
    <message id="listeningConfigRetry">
        <source>Wiederholen</source>
        <translation>Réessayer</translation>
    </message>
    <message id="listeningConfigCardTitle">
        <source>Einstellung</source>
        <translation>Configuration</translation>
    </message>
    <message id="listeningConfigTraining">
        <source>Training</source>
        <translation>Entraînement</translation>
    </message>
    <message id="listeningConfigTimed">
        <source>Zeitgesteuert</source>
        <translation>Chronométré</translation>
    </message>
    <message id="listeningConfigTrainingHint">
        <source>Nehmen Sie sich Zeit zum Üben.</source>
        <translation>Prenez tout votre temps pour vous entraîner.</translation>
    </message>
    <message id="listeningConfigTimedHint">
        <source>Der Timer wird wie in der Prüfung aktiviert.</source>
        <translation>Le minuteur sera activé comme à l'examen.</translation>
    </message>
    <message id="listeningConfigHistory">
        <source>Verlauf</source>
        <translation>Historique</translation>
    </message>
    <message id="listeningConfigNoAttempts">
        <source>Keine Versuche aufgezeichnet</source>
        <translation>Aucun essai enregistré</translation>
    </message>
    <message id="listeningConfigNoAttemptsHint">
        <source>Starten Sie Ihre erste Übung!</source>
        <translation>Lancez votre premier exercice !</translation>
    </message>
    <message id="listeningConfigStart">
        <source>Übung starten</source>
        <translation>Commencer l'exercice</translation>
    </message>
    <message id="listeningConfigDuration">
        <source>Dauer</source>
        <translation>Durée</translation>
    </message>
    <message id="authGuestSessionEndedTitle">
        <source>Demo-Sitzung beendet</source>
        <translation>Session démo terminée</translation>
    </message>
    <message id="authGuestSessionEndedMessage">
        <source>Ihre Demo-Sitzung ist abgelaufen. Tippen Sie auf „Demo testen“, um erneut zu starten.</source>
        <translation>Votre session démo a expiré. Appuyez sur « Tester la démo » pour recommencer.</translation>
    </message>
    <message id="analyticsConsentTitle">
        <source>Helfen Sie uns, Kolvani zu verbessern</source>
        <translation>Aidez-nous à améliorer Kolvani</translation>
    </message>
    <message id="analyticsConsentBody">
        <source>Wir nutzen anonyme Nutzungsstatistiken, um zu verstehen, welche Module Ihnen am meisten helfen. Sie können zustimmen oder ablehnen — die App funktioniert in beiden Fällen.</source>
        <translation>Nous utilisons des statistiques d'usage anonymes pour comprendre quels modules vous aident le plus. Vous pouvez accepter ou refuser — l'application fonctionne dans les deux cas.</translation>
    </message>
    <message id="analyticsConsentAccept">
        <source>Statistiken akzeptieren</source>
        <translation>Accepter les statistiques</translation>
    </message>
    <message id="analyticsConsentDecline">
        <source>Ablehnen</source>
        <translation>Refuser</translation>
    </message>
    <message id="sprachbausteineGapHint">
        <source>Wählen…</source>
        <translation>Choisir…</translation>
    </message>
    <message id="sprachbausteineResultGapLabel">
        <source>Lücke %1</source>
        <translation>Trou %1</translation>
    </message>
    <message id="sprachbausteineNoAnswer">
        <source>Keine Antwort</source>
        <translation>Sans réponse</translation>
    </message>
    <message id="moduleResultAtThreshold">
        <source>genau an der Schwelle</source>
        <translation>tout juste au seuil</translation>
    </message>
    <message id="moduleResultBelowThreshold">
        <source>%1 Punkte unter der Schwelle</source>
        <translation>%1 points sous le seuil</translation>
    </message>
    <message id="moduleResultAboveThreshold">
        <source>%1 Punkte über der Schwelle</source>
        <translation>%1 points au-dessus du seuil</translation>
    </message>
    <message id="moduleResultAcquired">
        <source>Dieser Teil ist erreicht</source>
        <translation>Cette partie est acquise</translation>
    </message>
    <message id="moduleResultNotAcquired">
        <source>Dieser Teil ist noch nicht erreicht</source>
        <translation>Cette partie n'est pas encore acquise</translation>
    </message>
    <message id="moduleResultAttemptMeta">
        <source>Versuche %1 · %2</source>
        <translation>Essais %1 · %2</translation>
    </message>
    <message id="prepTipsUnavailable">
        <source>Tipps sind gerade nicht verfügbar.</source>
        <translation>Conseils indisponibles pour le moment.</translation>
    </message>
    <message id="authWelcomeBack">
        <source>Willkommen zurück!</source>
        <translation>Bon retour !</translation>
    </message>
    <message id="authLoginSubtitle">
        <source>Melden Sie sich an, um Ihr Lernen fortzusetzen.</source>
        <translation>Connectez-vous pour continuer votre apprentissage.</translation>
    </message>
    <message id="authEmailLabel">
        <source>E-Mail</source>
        <translation>Email</translation>
    </message>
    <message id="authEmailHint">
        <source>Geben Sie Ihre E-Mail ein</source>
        <translation>Entrez votre email</translation>
    </message>
    <message id="authPasswordLabel">
        <source>Passwort</source>
        <translation>Mot de passe</translation>
    </message>
    <message id="authPasswordHint">
        <source>Geben Sie Ihr Passwort ein</source>
        <translation>Entrez votre mot de passe</translation>
    </message>
    <message id="authForgotPasswordLink">
        <source>Passwort vergessen?</source>
        <translation>Mot de passe oublié ?</translation>
    </message>
    <message id="authLoginButton">
        <source>Anmelden</source>
        <translation>Connexion</translation>
    </message>
    <message id="authNoAccountPrompt">
        <source>Noch kein Konto? </source>
        <translation>Pas encore de compte ? </translation>
    </message>
    <message id="authCreateAccountLink">
        <source>Konto erstellen</source>
        <translation>Créer un compte</translation>
    </message>
    <message id="authServerConnectionError">
        <source>Serververbindungsfehler</source>
        <translation>Erreur de connexion au serveur</translation>
    </message>
    <message id="authNetworkError">
        <source>Netzwerkfehler</source>
        <translation>Erreur de réseau</translation>
    </message>
    <message id="authLoginRateLimited">
        <source>Du hast dich zu oft angemeldet. Warte ein paar Minuten und versuche es erneut.</source>
        <translation>Tu as essayé de te connecter trop de fois. Attends quelques minutes, puis réessaie.</translation>
    </message>
    <message id="authHeroListen">
        <source>Hören</source>
        <translation>Écouter</translation>
    </message>
    <message id="authHeroSpeak">
        <source>Sprechen</source>
        <translation>Parler</translation>
    </message>
    <message id="authHeroWrite">
        <source>Schreiben</source>
        <translation>Écrire</translation>
    </message>
    <message id="authHeroRead">
        <source>Lesen</source>
        <translation>Lire</translation>
    </message>
    <message id="authForgotPasswordTitle">
        <source>Passwort vergessen</source>
        <translation>Mot de passe oublié</translation>
    </message>
    <message id="authForgotPasswordSubtitle">
        <source>Geben Sie Ihre E-Mail ein, um das Passwort zurückzusetzen.</source>
        <translation>Entrez votre email pour réinitialiser.</translation>
    </message>
    <message id="authHaveCodeLink">
        <source>Ich habe bereits einen Code</source>
        <translation>J'ai déjà un code</translation>
    </message>
    <message id="authSendCodeButton">
        <source>Code senden</source>
        <translation>Envoyer le code</translation>
    </message>
    <message id="authRememberPasswordPrompt">
        <source>Erinnern Sie sich an Ihr Passwort?</source>
        <translation>Vous vous souvenez de votre mot de passe ?</translation>
    </message>
    <message id="authResetPasswordTitle">
        <source>Passwort zurücksetzen</source>
        <translation>Réinitialiser le mot de passe</translation>
    </message>
    <message id="authResetPasswordSubtitle">
        <source>Geben Sie den per E-Mail erhaltenen Code und Ihr neues Passwort ein</source>
        <translation>Entrez le code reçu par email et votre nouveau mot de passe</translation>
    </message>
    <message id="authResetCodeLabel">
        <source>Reset-Code</source>
        <translation>Code de réinitialisation</translation>
    </message>
    <message id="authResetCodeHint">
        <source>Geben Sie den per E-Mail erhaltenen Code ein</source>
        <translation>Entrez le code reçu par email</translation>
    </message>
    <message id="authNewPasswordLabel">
        <source>Neues Passwort</source>
        <translation>Nouveau mot de passe</translation>
    </message>
    <message id="authNewPasswordHint">
        <source>Geben Sie Ihr neues Passwort ein</source>
        <translation>Entrez votre nouveau mot de passe</translation>
    </message>
    <message id="authConfirmPasswordLabel">
        <source>Passwort bestätigen</source>
        <translation>Confirmer le mot de passe</translation>
    </message>
    <message id="authConfirmPasswordHint">
        <source>Bestätigen Sie Ihr neues Passwort</source>
        <translation>Confirmez votre nouveau mot de passe</translation>
    </message>
    <message id="authResetButton">
        <source>Zurücksetzen</source>
        <translation>Réinitialiser</translation>
    </message>
    <message id="authResetEmailSent">
        <source>Passwort-Reset-E-Mail erfolgreich gesendet. Bitte überprüfen Sie Ihren Posteingang.</source>
        <translation>Email de réinitialisation envoyé avec succès. Vérifiez votre boîte de réception.</translation>
    </message>
    <message id="authPasswordResetSuccess">
        <source>Passwort erfolgreich zurückgesetzt.</source>
        <translation>Mot de passe réinitialisé avec succès.</translation>
    </message>
    <message id="authResetCodeRequired">
        <source>Reset-Code ist erforderlich</source>
        <translation>Le code de réinitialisation est requis</translation>
    </message>
    <message id="authPasswordResetFailed">
        <source>Passwort-Reset fehlgeschlagen</source>
        <translation>Échec de la réinitialisation</translation>
    </message>
    <message id="registerTitle">
        <source>Konto erstellen</source>
        <translation>Créer un compte</translation>
    </message>
    <message id="registerSubtitle">
        <source>Geben Sie Ihre Daten ein. Wir senden Ihnen eine E-Mail zur Bestätigung.</source>
        <translation>Renseignez vos informations. Nous vous enverrons un e-mail pour vérifier votre adresse.</translation>
    </message>
    <message id="registerFirstNameLabel">
        <source>Vorname</source>
        <translation>Prénom</translation>
    </message>
    <message id="registerLastNameLabel">
        <source>Nachname</source>
        <translation>Nom</translation>
    </message>
    <message id="registerEmailLabel">
        <source>E-Mail</source>
        <translation>Email</translation>
    </message>
    <message id="registerEmailHint">
        <source>Geben Sie Ihre E-Mail ein</source>
        <translation>Entrez votre email</translation>
    </message>
    <message id="registerPhoneLabel">
        <source>Telefon</source>
        <translation>Téléphone</translation>
    </message>
    <message id="registerPhoneHint">
        <source>z. B. +237 6 12 34 56 78</source>
        <translation>Ex. +237 6 12 34 56 78</translation>
    </message>
    <message id="registerPasswordLabel">
        <source>Passwort</source>
        <translation>Mot de passe</translation>
    </message>
    <message id="registerPasswordHint">
        <source>Geben Sie Ihr Passwort ein</source>
        <translation>Entrez votre mot de passe</translation>
    </message>
    <message id="registerConfirmPasswordLabel">
        <source>Passwort bestätigen</source>
        <translation>Confirmer le mot de passe</translation>
    </message>
    <message id="registerConfirmPasswordHint">
        <source>Bestätigen Sie Ihr neues Passwort</source>
        <translation>Confirmez votre nouveau mot de passe</translation>
    </message>
    <message id="registerSubmit">
        <source>Konto erstellen</source>
        <translation>Créer mon compte</translation>
    </message>
    <message id="registerHaveAccount">
        <source>Bereits ein Konto? </source>
        <translation>Déjà un compte ? </translation>
    </message>
    <message id="registerLoginLink">
        <source>Anmelden</source>
        <translation>Connexion</translation>
    </message>
    <message id="registerCheckInboxTitle">
        <source>Posteingang prüfen</source>
        <translation>Vérifiez votre boîte mail</translation>
    </message>
    <message id="registerCheckInboxText">
        <source>Wenn diese Adresse gültig ist, haben wir einen Bestätigungslink gesendet. Öffnen Sie ihn auf diesem Gerät, um die Registrierung abzuschließen.</source>
        <translation>Si cette adresse est valide, nous vous avons envoyé un lien de vérification. Ouvrez-le sur cet appareil pour terminer l'inscription.</translation>
    </message>
    <message id="registerBackToLogin">
        <source>Zur Anmeldung</source>
        <translation>Retour à la connexion</translation>
    </message>
    <message id="verifyEmailVerifying">
        <source>Wird überprüft…</source>
        <translation>Vérification…</translation>
    </message>
    <message id="verifyEmailInvalidLink">
        <source>Dieser Link ist ungültig oder unvollständig.</source>
        <translation>Ce lien est invalide ou incomplet.</translation>
    </message>
    <message id="verifyEmailFailed">
        <source>E-Mail konnte nicht bestätigt werden. Der Link ist möglicherweise abgelaufen.</source>
        <translation>Impossible de vérifier votre e-mail. Le lien a peut-être expiré.</translation>
    </message>
    <message id="verifyEmailLogin">
        <source>Anmelden</source>
        <translation>Connexion</translation>
    </message>
    <message id="sprachbausteineHubTitle">
        <source>Sprachbausteine</source>
        <translation>Grammaire en contexte</translation>
    </message>
    <message id="sprachbausteineHubDescription">
        <source>Wählen Sie einen Teil zum Üben von Lückentexten. Füllen Sie die Lücken, dann prüfen Sie Ihre Antworten.</source>
        <translation>Choisissez un Teil pour vous entraîner aux Lückentexte. Complétez les trous, puis vérifiez vos réponses.</translation>
    </message>
    <message id="sprachbausteineHubEyebrow">
        <source>Modul · Sprachbausteine</source>
        <translation>Module · grammaire en contexte</translation>
    </message>
    <message id="sprachbausteineProgressLabel">
        <source>Fortschritt</source>
        <translation>Progression</translation>
    </message>
    <message id="sprachbausteineConfigNotFound">
        <source>In Entwicklung</source>
        <translation>En cours de développement</translation>
    </message>
    <message id="sprachbausteineConfigErrorTitle">
        <source>Netzwerkfehler</source>
        <translation>Erreur de réseau</translation>
    </message>
    <message id="sprachbausteineConfigCardTitle">
        <source>Einstellung</source>
        <translation>Configuration</translation>
    </message>
    <message id="sprachbausteineModeTraining">
        <source>Training</source>
        <translation>Entraînement</translation>
    </message>
    <message id="sprachbausteineModeTrainingHint">
        <source>Nehmen Sie sich Zeit für jede Lücke.</source>
        <translation>Prenez le temps de choisir chaque mot au trou.</translation>
    </message>
    <message id="sprachbausteineModeTimed">
        <source>Zeitgesteuert</source>
        <translation>Chronométré</translation>
    </message>
    <message id="sprachbausteineModeTimedHint">
        <source>Der Timer wird wie in der Prüfung aktiviert.</source>
        <translation>Le minuteur est activé comme à l'examen.</translation>
    </message>
    <message id="sprachbausteineHistoryTitle">
        <source>Verlauf</source>
        <translation>Historique</translation>
    </message>
    <message id="sprachbausteineHistoryEmptyTitle">
        <source>Keine Versuche aufgezeichnet</source>
        <translation>Aucun essai enregistré</translation>
    </message>
    <message id="sprachbausteineHistoryEmptyHint">
        <source>Starten Sie Ihre erste Übung!</source>
        <translation>Lancez votre premier exercice !</translation>
    </message>
    <message id="sprachbausteineStartExercise">
        <source>Übung starten</source>
        <translation>Commencer l'exercice</translation>
    </message>
    <message id="sprachbausteineDurationLabel">
        <source>Dauer</source>
        <translation>Durée</translation>
    </message>
    <message id="sprachbausteineCorrectionUnavailable">
        <source>Die detaillierte Korrektur ist für diesen Versuch nicht verfügbar (zu alt). Wiederholen Sie die Übung, um sie zu speichern.</source>
        <translation>Le corrigé détaillé n'est pas disponible pour cet essai (essai trop ancien). Refaites l'exercice pour l'enregistrer.</translation>
    </message>
    <message id="sprachbausteineCheckAnswers">
        <source>Antworten prüfen</source>
        <translation>Vérifier les réponses</translation>
    </message>
    <message id="sprachbausteineSaveAndFinish">
        <source>Speichern und beenden</source>
        <translation>Enregistrer et terminer</translation>
    </message>
    <message id="sprachbausteineRetry">
        <source>Wiederholen</source>
        <translation>Réessayer</translation>
    </message>
    <message id="sprachbausteineRemarkNothingToScore">
        <source>Für diesen Teil gibt es nichts zu bewerten.</source>
        <translation>Aucun élément à évaluer pour ce Teil.</translation>
    </message>
    <message id="sprachbausteineRemarkNoCorrect">
        <source>Noch keine richtige Lücke. Lesen Sie den Text erneut.</source>
        <translation>Aucun trou correct pour l'instant. Relisez le texte.</translation>
    </message>
    <message id="sprachbausteineRemarkWeak">
        <source>Noch schwach: prüfen Sie jede Lücke im Kontext.</source>
        <translation>Score encore fragile : vérifiez chaque trou dans le contexte.</translation>
    </message>
    <message id="sprachbausteineRemarkProgress">
        <source>Guter Fortschritt: achten Sie auf Kollokationen und Wortformen.</source>
        <translation>Bon progrès : attention aux collocations et aux formes des mots.</translation>
    </message>
    <message id="sprachbausteineRemarkSolid">
        <source>Solide Leistung: üben Sie weiter mit verschiedenen Texten.</source>
        <translation>Solide : continuez avec des textes variés.</translation>
    </message>
    <message id="sprachbausteineRemarkStrong">
        <source>Sehr gute Leistung: Sie wählen passende Wörter.</source>
        <translation>Très bon niveau : vous choisissez des mots adaptés.</translation>
    </message>
    <message id="sprachbausteineRemarkFull">
        <source>Volle Punktzahl: alle Lücken sind richtig.</source>
        <translation>Parfait : tous les trous sont corrects.</translation>
    </message>
    <message id="listeningAudioCardLabel">
        <source>Aufnahme</source>
        <translation>Enregistrement</translation>
    </message>
    <message id="listeningAudioCardPlaying">
        <source>Wiedergabe</source>
        <translation>Lecture en cours</translation>
    </message>
    <message id="listeningAudioCardPaused">
        <source>Pausiert</source>
        <translation>En pause</translation>
    </message>
    <message id="listeningAnswerTrue">
        <source>Richtig (+)</source>
        <translation>Vrai (+)</translation>
    </message>
    <message id="listeningAnswerFalse">
        <source>Falsch (–)</source>
        <translation>Faux (–)</translation>
    </message>
    <message id="listeningQuestionsTitle">
        <source>Fragen</source>
        <translation>Questions d'écoute</translation>
    </message>
    <message id="listeningPlaysLeft">
        <source>%1 Wiedergabe(n) übrig</source>
        <translation>%1 écoute(s) restante(s)</translation>
    </message>
    <message id="listeningPlayed">
        <source>Abgespielt</source>
        <translation>Écouté</translation>
    </message>
    <message id="listeningPlayOnceHint">
        <source>Abspielen — nur einmal hören</source>
        <translation>Lecture — une seule écoute</translation>
    </message>
    <message id="listeningExamModeNote">
        <source>Prüfungsmodus: begrenzte Wiedergaben, keine Pause und kein Zurückspulen.</source>
        <translation>Mode examen : lectures limitées, sans pause ni retour arrière.</translation>
    </message>
    <message id="listeningExerciseLeave">
        <source>Beenden</source>
        <translation>Quitter</translation>
    </message>
    <message id="listeningExerciseModeExam">
        <source>Prüfungsmodus</source>
        <translation>Mode examen</translation>
    </message>
    <message id="listeningExerciseModeTraining">
        <source>Training</source>
        <translation>Entraînement</translation>
    </message>
    <message id="listeningPrepCountdownTitle">
        <source>Machen Sie sich bereit — die Aufnahme startet gleich.</source>
        <translation>Préparez-vous — l'audio va bientôt démarrer.</translation>
    </message>
    <message id="listeningExerciseLoading">
        <source>Audio wird vorbereitet…</source>
        <translation>Préparation de l'audio…</translation>
    </message>
    <message id="listeningExerciseOfflineLoadError">
        <source>Eine Internetverbindung ist erforderlich, um die heutige Übung zu laden.</source>
        <translation>Une connexion est nécessaire pour charger l'exercice du jour.</translation>
    </message>
    <message id="listeningExerciseRetry">
        <source>Wiederholen</source>
        <translation>Réessayer</translation>
    </message>
    <message id="listeningExerciseCheckAnswers">
        <source>Antworten prüfen</source>
        <translation>Vérifier les réponses</translation>
    </message>
    <message id="listeningExerciseSaveAnswers">
        <source>Antworten speichern</source>
        <translation>Enregistrer les réponses</translation>
    </message>
    <message id="listeningConfigCorrectionUnavailable">
        <source>Die detaillierte Korrektur ist für diesen Versuch nicht verfügbar (zu alt). Wiederholen Sie die Übung, um sie zu speichern.</source>
        <translation>Le corrigé détaillé n'est pas disponible pour cet essai (essai trop ancien). Refaites l'exercice pour l'enregistrer.</translation>
    </message>
</context>
</TS>
