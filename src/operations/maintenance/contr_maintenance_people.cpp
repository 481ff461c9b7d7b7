/*
 * Guards the user and customer writes with role checks and runs each save inside an
 * OperationTransaction. Each save goes in this order: role check, null check, open the
 * transaction, register a new record to be made new again on rollback, save, commit. Any failing
 * step returns through failed or a refuse_ helper, each built on OPERATION_FAIL. The debt
 * reversion only adds the role check before handing over to the payment controller.
 */
#include "operations/maintenance/contr_maintenance_people.h"

#include "entities/users/password_digest.h"
#include "operations/operation_error.h"
#include "operations/payments/contr_payment.h"
#include "operations/record_rollback.h"
#include "operations/transaction.h"

namespace {

int refuse_users(Err *err) {
    return OPERATION_FAIL(err, contrMaintenanceErrNotAdministrator, "%s",
                          "Solo un administrador puede cambiar usuarios");
}

// Uses the same number, contrMaintenanceErrNotAdministrator, as the users refusal; only the
// message differs.
int refuse_customers(Err *err) {
    return OPERATION_FAIL(err, contrMaintenanceErrNotAdministrator, "%s",
                          "Solo un administrador o un guia de atencion al cliente puede cambiar "
                          "clientes");
}

int failed(Err *err, const char *what) {
    return OPERATION_FAIL(err, contrMaintenanceErrStatementFailed, "%s", what);
}

} // namespace

bool contr_maintenance_may_administer_users(credentials_t credentials) {
    // != 0 turns any nonzero role result into true.
    return credentials_has_role(credentials, "admin") != 0;
}

bool contr_maintenance_may_change_customers(credentials_t credentials) {
    return credentials_has_role(credentials, "admin") ||
           credentials_has_role(credentials, "customer_service_guide");
}

int contr_maintenance_save_user(inv_user_t user, const char *role_ids, credentials_t credentials,
                                Err *err) {
    // The role check comes first, so a caller without the role gets NotAdministrator even for a
    // null user.
    if (!contr_maintenance_may_administer_users(credentials)) return refuse_users(err);
    if (!user) return failed(err, "No se pudo grabar el usuario");
    OperationTransaction tx(inv_user_get_conn(user), err);
    if (!tx.is_open()) return failed(err, "No se pudo grabar el usuario");
    const char *user_id = credentials_get_user_id(credentials);
    // Only a new user gets the initial password, set before the insert; an existing user's
    // password is left as stored.
    if (inv_user_is_new_instance(user)) {
        if (!credentials_helper_set_initial_password(user, nullptr))
            return failed(err, "No se pudo crear el password del usuario");
        // Registered so that a rollback after this point makes the user new again.
        operation_forget_new_record_on_rollback(user);
    }
    if (!inv_user_save(user, user_id)) return failed(err, "No se pudo grabar el usuario");
    // A null or empty role_ids leaves the user's roles untouched.
    if (role_ids && *role_ids && !inv_user_save_roles(user, role_ids, user_id))
        return failed(err, "No se pudieron grabar los roles del usuario");
    if (!tx.commit()) return failed(err, "No se pudo grabar el usuario");
    return 1;
}

int contr_maintenance_reset_user_password(inv_user_t user, credentials_t credentials, Err *err) {
    if (!contr_maintenance_may_administer_users(credentials)) return refuse_users(err);
    // The initial password is set on the in-memory user first and then written. The || stops at
    // the first failure.
    if (!credentials_helper_set_initial_password(user, nullptr) ||
        !inv_user_save_password_change(user, credentials_get_user_id(credentials)))
        return failed(err, "No se pudo resetear el password del usuario");
    return 1;
}

int contr_maintenance_save_customer(inv_customer_t customer, credentials_t credentials, Err *err) {
    if (!contr_maintenance_may_change_customers(credentials)) return refuse_customers(err);
    if (!customer) return failed(err, "No se pudo grabar el cliente");
    OperationTransaction tx(inv_customer_get_conn(customer), err);
    if (!tx.is_open()) return failed(err, "No se pudo grabar el cliente");
    // Unlike contr_maintenance_save_product, only a new customer is registered for rollback.
    if (inv_customer_is_new_instance(customer)) operation_forget_new_record_on_rollback(customer);
    if (!inv_customer_save(customer, credentials_get_user_id(credentials)) || !tx.commit())
        return failed(err, "No se pudo grabar el cliente");
    return 1;
}

int contr_maintenance_revert_customer_debt_payment(inv_customer_debt_balance_t row,
                                                   credentials_t credentials, Err *err) {
    if (!contr_maintenance_may_change_customers(credentials)) return refuse_customers(err);
    // The same err is passed on, so the payment controller's own failure number reaches the
    // caller.
    return contr_payment_customer_debt_payment_to_nil(row, credentials, err);
}
